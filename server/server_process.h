#pragma once
// A pzm_server child process on a loopback port chosen by the system. It is
// started with "--port 0" and the port is read from its "listening on" line;
// the process is stopped (SIGTERM, then SIGKILL if it lingers) when the
// object goes away. PZM_SERVER_BINARY names the built server for callers.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct ServerLaunch {
    std::filesystem::path binary;
    std::string database;                                  // passed as --db: a file or a URI
    std::vector<std::string> extraArgs;                    // e.g. {"--reward-interval", "0"}
    std::vector<std::pair<std::string, std::string>> env;  // added to this process's environment
    std::filesystem::path logFile;                         // the server's stderr; empty keeps ours
    // A program the server runs under, e.g. {"/usr/bin/taskset", "-c", "0,1"}.
    std::vector<std::string> runUnder;
    std::chrono::milliseconds startTimeout{10000};
};

class ServerProcess {
public:
    // The running server, or nullptr with `error` when it did not come up.
    static std::unique_ptr<ServerProcess> Start(const ServerLaunch& launch, std::string& error);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/" and "http://127.0.0.1:PORT/api/v1/".
    std::string SiteBase() const;
    std::string ApiBase() const;

    // Stops the process; returns its exit status (or -1 if it was killed).
    int Stop();
    // Ends the process at once with SIGKILL, as a crash would.
    void Kill();

private:
    ServerProcess(pid_t pid, int output, int port) : pid_(pid), output_(output), port_(port) {}
    pid_t pid_;
    int output_;  // the child's stdout, kept open so it never writes into a closed pipe
    int port_;
};

// The exit status of a server that is expected to refuse its arguments.
std::optional<int> RunServerToExit(const ServerLaunch& launch, std::chrono::milliseconds timeout);

}  // namespace server
