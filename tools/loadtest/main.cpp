// pzm_loadtest: how many signed "adstatus" requests per second the reference
// server answers on loopback. Starts its own server on a free port with a
// throw-away database (or uses --api), sends a bounded number of requests
// within a bounded time, and fails if any request got a wrong answer or none
// (requests still running when the time is up are counted apart, not as
// errors).
//
//   pzm_loadtest [--requests N] [--seconds S] [--concurrency C] [--threads T]
//                [--api URL]... [--server PATH]

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "net/net_settings.h"
#include "server/server_process.h"
#include "tools/loadtest/load_run.h"

namespace {
struct Args {
    loadtest::LoadPlan plan;
    std::string serverBinary = PZM_SERVER_BINARY;
};

bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--requests")
            args.plan.requests = std::clamp(std::atoll(value.c_str()), 1LL, 1'000'000LL);
        else if (flag == "--seconds")
            args.plan.timeLimit = std::chrono::seconds(std::clamp(std::atoi(value.c_str()), 1, 120));
        else if (flag == "--concurrency")
            args.plan.concurrency = std::clamp(std::atoi(value.c_str()), 1, 256);
        else if (flag == "--threads")
            args.plan.threads = std::clamp(std::atoi(value.c_str()), 1, 64);
        else if (flag == "--api")
            args.plan.apiBases.push_back(value);
        else if (flag == "--server")
            args.serverBinary = value;
        else
            return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Args args;
    // Signed like the game: server.ini in the current folder, if any, and PZM_* variables.
    args.plan.keys = net::LoadNetSettings(std::filesystem::current_path()).keys;
    if (!ParseArgs(argc, argv, args)) {
        std::fputs(
            "usage: pzm_loadtest [--requests N] [--seconds S] [--concurrency C] [--threads T] [--api URL]... "
            "[--server PATH]\n",
            stderr);
        return 2;
    }

    char folderTemplate[] = "/tmp/pzm-loadtest-XXXXXX";
    std::unique_ptr<server::ServerProcess> local;
    if (args.plan.apiBases.empty()) {
        if (!mkdtemp(folderTemplate)) return 1;
        server::ServerLaunch launch;
        launch.binary = args.serverBinary;
        launch.database = (std::filesystem::path(folderTemplate) / "load.db").string();
        std::string error;
        local = server::ServerProcess::Start(launch, error);
        if (!local) {
            std::fprintf(stderr, "pzm_loadtest: %s\n", error.c_str());
            return 1;
        }
        args.plan.apiBases.push_back(local->ApiBase());
    }

    std::string error;
    const auto report = loadtest::RunAdStatusLoad(args.plan, error);
    if (local) {
        local->Stop();
        std::filesystem::remove_all(folderTemplate);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pzm_loadtest: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "adstatus: %lld requests, %lld answered, %lld errors, %lld unfinished in %.2f s: %.0f requests/s "
        "(%d threads x concurrency %d, %lld ads allowed)\n",
        static_cast<long long>(report.sent), static_cast<long long>(report.answered),
        static_cast<long long>(report.errors), static_cast<long long>(report.unfinished), report.seconds,
        report.RequestsPerSecond(), args.plan.threads, args.plan.concurrency,
        static_cast<long long>(report.granted));
    if (report.errors > 0) std::fprintf(stderr, "first error: %s\n", report.firstError.c_str());
    return report.errors == 0 ? 0 : 1;
}
