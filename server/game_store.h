#pragma once
// Everything the server remembers, in one SQLite file that survives restarts:
// registered devices and their users, the last time each user was allowed an
// ad of each kind, the ads watched, and the request nonces seen recently.
// One connection behind a mutex: the HTTP worker threads take turns.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/sqlite_db.h"

namespace server {

struct GameUser {
    std::int64_t id = 0;
    std::string nickname;
    std::int64_t rewardLimitSeconds = 0;
    std::int64_t interstitialLimitSeconds = 0;
};

enum class AdKind : int { Reward = 1, Interstitial = 2 };

// How a grant request ended; Failed means the storage itself failed.
enum class GrantOutcome { Granted, TooSoon, Failed };
enum class NonceOutcome { Fresh, Replayed, Failed };

class GameStore {
public:
    static std::unique_ptr<GameStore> Open(const std::filesystem::path& file, std::string& error);

    // The user of `deviceId`, created with the given limits on its first visit.
    // A device keeps its first user, nickname and limits for good.
    std::optional<GameUser> RegisterDevice(std::string_view deviceId, std::int64_t rewardLimitSeconds,
                                           std::int64_t interstitialLimitSeconds, std::int64_t nowMs);

    std::optional<GameUser> FindUser(std::int64_t userId);

    // Granted when no ad of this kind was granted to the user within
    // `intervalSeconds`; a grant is recorded at `nowMs`.
    GrantOutcome GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds, std::int64_t nowMs);

    bool RecordView(std::int64_t userId, AdKind kind, std::string_view endShow, std::int64_t nowMs);

    // Fresh the first time a nonce is offered within `keepMs`; older nonces
    // are forgotten now and then so the table stays small.
    NonceOutcome RememberNonce(std::string_view nonce, std::int64_t nowMs, std::int64_t keepMs);

private:
    explicit GameStore(std::unique_ptr<SqliteDb> db) : db_(std::move(db)) {}
    bool Prepare(std::string& error);
    std::optional<GameUser> ReadUser(SqliteStatement& statement);
    void ForgetOldNonces(std::int64_t nowMs, std::int64_t keepMs);

    std::mutex mutex_;
    std::unique_ptr<SqliteDb> db_;
    SqliteStatement findDevice_, insertUser_, setNickname_, findUser_;
    SqliteStatement lastGrant_, saveGrant_, insertView_;
    SqliteStatement insertNonce_, purgeNonces_;
    std::int64_t lastPurgeMs_ = 0;
};

}  // namespace server
