#pragma once
// The HTTP side of the reference server: routes, limits and error answers
// around the request guard and the endpoints.

#include <atomic>
#include <memory>
#include <string>

#include "server/game_store.h"
#include "server/server_options.h"

namespace httplib {
class Server;
}

namespace server {

class GameServer {
public:
    GameServer(ServerOptions options, GameStore& store);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False (with `error`) when the certificate or the address is unusable.
    bool Bind(std::string& error);
    int Port() const { return port_; }
    const std::string& Host() const { return options_.host; }

    // Serves until Stop(); returns false if serving failed.
    bool Run();
    void Stop();  // safe from another thread, and to repeat

private:
    void AddRoutes();

    ServerOptions options_;
    GameStore& store_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
};

}  // namespace server
