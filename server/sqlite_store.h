#pragma once
// The embedded store: one SQLite file owned by one server process.
//
// Decisions are taken in memory (the users, last grants and replay memory
// this process has seen, read from the file on a miss), so a request costs
// no disk access of its own. Writes go to a queue that one writer thread
// commits in batches, one transaction for everything queued meanwhile, and
// WhenCommitted's callbacks run on that thread once their batch is in the
// file: no one waits on a disk write of their own.

#include <filesystem>
#include <memory>
#include <string>

#include "server/game_store.h"

namespace server {

[[nodiscard]] std::unique_ptr<GameStore> OpenSqliteStore(const std::filesystem::path& file,
                                                         std::string& error);

}  // namespace server
