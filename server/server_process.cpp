/*
 * Runs a server binary as a child process and keeps hold of its pid and its stdout pipe. Start
 * spawns it, waits for the first output line and takes the port from it; Stop, Kill and the
 * destructor end the child, reap it and close the pipe. RunServerToExit shares the same spawning
 * and waiting but expects the child to end by itself.
 */
#include "server/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace server {
namespace {
using Clock = std::chrono::steady_clock;

// The wrapper program, if there is one, comes first and so becomes the program that is spawned.
// The extra arguments come last, where a repeated flag overrides the host, port or database set
// here.
std::vector<std::string> Arguments(const ServerLaunch& launch) {
    std::vector<std::string> args = launch.runUnder;
    args.insert(args.end(), {launch.binary.string(), "--host", "127.0.0.1", "--port", "0"});
    if (!launch.database.empty()) {
        args.push_back("--db");
        args.push_back(launch.database);
    }
    args.insert(args.end(), launch.extraArgs.begin(), launch.extraArgs.end());
    return args;
}

std::vector<std::string> Environment(const ServerLaunch& launch) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        // The "=" is part of the comparison, so replacing DB leaves DB_PATH alone. Inherited
        // entries are dropped, not just followed by the new one, so that no name appears twice.
        for (const auto& [name, value] : launch.env)
            if (text.rfind(name + "=", 0) == 0) replaced = true;
        if (!replaced) env.push_back(text);
    }
    for (const auto& [name, value] : launch.env) env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into `texts`, which must outlive them and stay unchanged. posix_spawn finds
// the end of each list by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Spawns the server with its stdout on a pipe; returns the pid or -1.
pid_t Spawn(const ServerLaunch& launch, int& output, std::string& error) {
    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the new program; the copy made by dup2 does
    // not inherit the flag, so its stdout stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (!launch.logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, launch.logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    }
    auto args = Arguments(launch);
    auto env = Environment(launch);
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the first argument has to be a path. It returns the
    // error number instead of setting errno.
    const int status = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, reading would never report the end of output after the
    // child had died.
    close(pipeEnds[1]);
    if (status != 0) {
        close(pipeEnds[0]);
        error = "cannot start " + args[0] + ": " + std::strerror(status);
        return -1;
    }
    output = pipeEnds[0];
    return pid;
}

// Reads the first line of `fd` within `timeout`; empty when none came.
std::string ReadFirstLine(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::string line;
    while (Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting{fd, POLLIN, 0};
        // One millisecond is added because the cast rounds down; with 0.4 ms left, poll would
        // otherwise return at once and the loop would spin. A timeout or an interrupting signal
        // goes back to the loop condition.
        if (poll(&waiting, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;  // the child closed its output
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

int PortOf(const std::string& line) {
    const std::string prefix = "listening on ";
    const auto colon = line.rfind(':');
    if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) return -1;
    try {
        return std::stoi(line.substr(colon + 1));
    } catch (...) {
        return -1;
    }
}

// Waits for `pid` up to `timeout`; the exit status, -1 if signalled, nullopt if still running.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    // The status is asked for at least once, even with a zero timeout. A status can be collected
    // only once, after which the system may reuse the pid, so callers must not signal it again.
    const auto deadline = Clock::now() + timeout;
    do {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return std::nullopt;
}

int Terminate(pid_t pid) {
    kill(pid, SIGTERM);
    if (auto status = WaitFor(pid, std::chrono::seconds(5))) return *status;
    kill(pid, SIGKILL);
    return WaitFor(pid, std::chrono::seconds(5)).value_or(-1);
}
}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Start(const ServerLaunch& launch, std::string& error) {
    int output = -1;
    const pid_t pid = Spawn(launch, output, error);
    if (pid < 0) return nullptr;
    const int port = PortOf(ReadFirstLine(output, launch.startTimeout));
    if (port <= 0) {
        error = "the server did not report a port";
        // The child is ended before the pipe is closed, so it cannot fail on a write while
        // shutting down.
        Terminate(pid);
        close(output);
        return nullptr;
    }
    return std::unique_ptr<ServerProcess>(new ServerProcess(pid, output, port));
}

ServerProcess::~ServerProcess() {
    Stop();
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    const int status = Terminate(pid_);
    // Marks the child as gone, so a later Stop, Kill or the destructor does nothing.
    pid_ = -1;
    close(output_);
    return status;
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    (void)WaitFor(pid_, std::chrono::seconds(5));
    pid_ = -1;
    close(output_);
}

std::string ServerProcess::SiteBase() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string ServerProcess::ApiBase() const {
    return SiteBase() + "api/v1/";
}

std::optional<int> RunServerToExit(const ServerLaunch& launch, std::chrono::milliseconds timeout) {
    int output = -1;
    std::string error;
    const pid_t pid = Spawn(launch, output, error);
    if (pid < 0) return std::nullopt;
    auto status = WaitFor(pid, timeout);
    // A child that outlives the timeout is ended here and still reported as nullopt, the same
    // answer as one that could not be started.
    if (!status) Terminate(pid);
    close(output);
    return status;
}

}  // namespace server
