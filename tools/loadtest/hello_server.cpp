// pzm_hello_server: the yardstick for pzm_server's throughput. The same HTTP
// front with the same limits and threads, answering every POST with a fixed
// body the load tool takes for a registration and an ad allowed, and doing
// nothing else: no checks, no store. What pzm_server serves below this is
// the price of its checks and its storage.
//
//   pzm_hello_server [--host ADDR] [--port N] [--db LOCATION (read for its kind only)] [other flags ignored]

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/game_server.h"
#include "server/stop_signals.h"

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    server::BlockStopSignals();
    std::string host = "127.0.0.1";
    int port = 8765;
    server::ServerOptions options;  // --db picks the same threads as pzm_server's
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--host")
            host = argv[++i];
        else if (flag == "--port")
            port = std::atoi(argv[++i]);
        else if (flag == "--db")
            options.dbPath = argv[++i];
    }
    const server::HttpReply hello{
        200, "application/json",
        R"({"response":{"nickname":"PZM100001","userid":1,"showads":1,"msg":"ok"}})"};
    server::HttpServer http(
        server::ServerHttpLimits(options),
        [&hello](const server::HttpRequestIn&, server::HttpServer::Responder respond) { respond(hello); },
        &server::TransportRefusal);
    std::string error;
    if (!http.Bind(host, port, error)) {
        std::fprintf(stderr, "pzm_hello_server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s:%d\n", host.c_str(), http.Port());
    std::fflush(stdout);
    return server::ServeUntilStopSignal([&] { return http.Run(); }, [&] { http.Stop(); }) ? 0 : 1;
}
