// pzm_server: the reference game server. Registers players, paces ads and
// records the ads watched, for the game's three signed endpoints.

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "server/game_server.h"
#include "server/game_store.h"
#include "server/server_options.h"
#include "server/stop_signals.h"

namespace {
int Serve(const server::ServerOptions& options) {
    std::string error;
    auto store = server::GameStore::Open(options.dbPath, error);
    if (!store) {
        base::DebugLog(
            base::Format("pzm_server: cannot open {0}: {1}", server::DisplayLocation(options.dbPath), error));
        return 1;
    }
    server::GameServer http(options, *store);
    if (!http.Bind(error)) {
        base::DebugLog("pzm_server: " + error);
        return 1;
    }
    std::printf("listening on %s:%d\n", http.Host().c_str(), http.Port());
    std::fflush(stdout);

    const bool served = server::ServeUntilStopSignal([&] { return http.Run(); }, [&] { http.Stop(); });
    return served ? 0 : 1;
}

// Each open connection is a file: take all the kernel allows this process.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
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
    server::BlockStopSignals();
    RaiseOpenFileLimit();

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
