#pragma once
// The HTTP side of the reference server: routes, limits and error answers
// around the request guard and the endpoints.

#include <memory>
#include <string>

#include "server/game_store.h"
#include "server/http_server.h"
#include "server/server_options.h"

namespace server {

class GameServer {
public:
    GameServer(ServerOptions options, GameStore& store);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False (with `error`) when the certificate or the address is unusable.
    [[nodiscard]] bool Bind(std::string& error);
    int Port() const { return http_->Port(); }
    const std::string& Host() const { return options_.host; }

    // Serves until Stop(); returns false if serving failed.
    [[nodiscard]] bool Run();
    void Stop();  // safe from another thread

private:
    void Serve(const HttpRequestIn& request, HttpServer::Responder respond);
    HttpReply Route(const HttpRequestIn& request);
    HttpReply ServeApi(const HttpRequestIn& request, std::string_view endpoint);

    ServerOptions options_;
    GameStore& store_;
    std::unique_ptr<HttpServer> http_;
};

// The limits the server runs with; a hello-world made to compare with it
// takes the same.
HttpLimits ServerHttpLimits(const ServerOptions& options);

// {"error": {...}} for a refusal that no endpoint saw (bad framing, a body
// over the limit, too many connections, no such route).
HttpReply TransportRefusal(int status);

}  // namespace server
