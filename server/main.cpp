// pzm_server: the reference game server. Registers players, paces ads and
// records the ads watched, for the game's three signed endpoints.

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "server/game_server.h"
#include "server/game_store.h"
#include "server/server_options.h"

namespace {
sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

int Serve(const server::ServerOptions& options) {
    std::string error;
    auto store = server::GameStore::Open(options.dbPath, error);
    if (!store) {
        base::DebugLog(base::Format("pzm_server: cannot open {0}: {1}", server::DisplayLocation(options.dbPath), error));
        return 1;
    }
    server::GameServer http(options, *store);
    if (!http.Bind(error)) {
        base::DebugLog("pzm_server: " + error);
        return 1;
    }
    std::printf("listening on %s:%d\n", http.Host().c_str(), http.Port());
    std::fflush(stdout);

    // Stop signals are taken by one waiting thread instead of a handler, so
    // stopping the server happens outside signal context.
    // A signal may come before the listen loop runs, when a stop would be
    // lost, so the waiter keeps asking until Run() has returned.
    const sigset_t signals = StopSignals();
    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&signals, &received);
        while (!finished) {
            http.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool served = http.Run();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the waiter if no signal came
    stopper.join();
    return served ? 0 : 1;
}

// One write per line, so lines from the worker threads never interleave.
void LogToStderr(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}
}  // namespace

int main(int argc, char** argv) {
    base::SetLogSink(&LogToStderr);
    signal(SIGPIPE, SIG_IGN);
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // inherited by every server thread

    const auto parsed = server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc),
                                                   net::ProcessEnvironment());
    if (!parsed.options) {
        std::fprintf(stderr, "pzm_server: %s\n%s", parsed.error.c_str(), server::kServerUsage);
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(server::kServerUsage, stdout);
        return 0;
    }
    return Serve(*parsed.options);
}
