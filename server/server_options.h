#pragma once
// Command line and environment of pzm_server. Flags win over the environment;
// secrets are best given through the environment, where `ps` cannot see them.
//
//   --host ADDR             address to listen on (default 127.0.0.1)
//   --port N                port, 0 picks a free one (default 8765)
//   --db PATH               SQLite file (env PZM_SERVER_DB, default pzm_server.db)
//   --cert PEM --key PEM    serve HTTPS; without them only a loopback host is allowed
//   --token T               access token (env PZM_API_TOKEN)
//   --sign-prefix P         6-character signing prefix (env PZM_SIGN_PREFIX)
//   --sign-suffix S         2-character signing suffix (env PZM_SIGN_SUFFIX)
//   --reward-interval S     seconds between two rewarded ads (env PZM_REWARD_INTERVAL, 30)
//   --interstitial-interval S  the same for interstitials (env PZM_INTERSTITIAL_INTERVAL, 60)
//   --app-id ID             the game's application id (default 2)
//   --request-timeout S     seconds a client has to send a whole request (default 5)
//   --connections-per-address N  open connections one client address may hold (default 64)
//   --deny-ads              answer "showads" 0 to every request
//   --verbose               log one line per request

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/net_settings.h"
#include "server/endpoints.h"
#include "server/request_guard.h"

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8765;
    std::string dbPath = "pzm_server.db";
    std::string certPath;
    std::string keyPath;
    GuardConfig guard;
    EndpointConfig endpoints;
    int requestTimeoutSeconds = 5;
    int connectionsPerAddress = 64;  // behind a proxy, every player has its address
    bool verbose = false;
    bool help = false;

    bool UsesTls() const { return !certPath.empty(); }
};

struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string error;  // why parsing failed; never quotes a secret
};

ParsedOptions ParseServerOptions(const std::vector<std::string>& args, const net::EnvLookup& env);

extern const char* const kServerUsage;

}  // namespace server
