#pragma once
// The shared store: PostgreSQL, for several server processes at once. Every
// decision is one statement that the database makes atomic (a unique key, a
// conditional upsert), so two servers never both register a device, both
// grant one ad or both accept one nonce. A small pool of connections, each
// with the statements prepared once, serves the worker threads.

#include <memory>
#include <string>

#include "server/game_store.h"

namespace server {

// Connections each server keeps open, one for each worker thread.
inline constexpr int kPostgresConnections = 32;

[[nodiscard]] std::unique_ptr<GameStore> OpenPostgresStore(const std::string& uri, std::string& error);

}  // namespace server
