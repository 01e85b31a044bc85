#pragma once
// Everything the server remembers: registered devices and their users, the
// last time each user was allowed an ad of each kind, the ads watched, and
// the nonces and signatures of recent requests (the replay memory).
//
// Two stores keep the same tables: an embedded SQLite file for one server
// process, and PostgreSQL for several processes on several machines, which
// then share everything. Every call may come from any worker thread.
//
// What a store promises: once a call that wrote has returned and then
// WhenCommitted has reported success, the write has reached the database
// (SQLite's file in the operating system, or a committed PostgreSQL
// transaction), so it survives the server process being killed at any
// moment. The server answers only then. Whether a write also survives the
// machine losing power is the database's own setting (SQLite here syncs at
// checkpoints only, once a second).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
enum class ReplayOutcome { Fresh, ReplayedNonce, ReplayedSignature, Failed };

// Nicknames read as a player number, e.g. "PZM100007" for user 7.
std::string NicknameFor(std::int64_t userId);

class GameStore {
public:
    // A SQLite file path, or a "postgresql://" (or "postgres://") connection
    // URI. The schema is brought up to date before the store is returned;
    // nullptr and `error` (never quoting a password) when that fails.
    [[nodiscard]] static std::unique_ptr<GameStore> Open(const std::string& location, std::string& error);

    virtual ~GameStore() = default;

    // The user of `deviceId`, created with the given limits on its first visit.
    // A device keeps its first user, nickname and limits for good, also when
    // two servers register it at the same moment.
    [[nodiscard]] virtual std::optional<GameUser> RegisterDevice(std::string_view deviceId,
                                                                 std::int64_t rewardLimitSeconds,
                                                                 std::int64_t interstitialLimitSeconds,
                                                                 std::int64_t nowMs) = 0;

    [[nodiscard]] virtual std::optional<GameUser> FindUser(std::int64_t userId) = 0;

    // Granted when no ad of this kind was granted to the user within
    // `intervalSeconds`; a grant is recorded at `nowMs`.
    [[nodiscard]] virtual GrantOutcome GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds,
                                               std::int64_t nowMs) = 0;

    [[nodiscard]] virtual bool RecordView(std::int64_t userId, AdKind kind, std::string_view endShow,
                                          std::int64_t nowMs) = 0;

    // Fresh the first time both the nonce and the signature are offered
    // within `keepMs`; both are remembered either way. Older entries are
    // forgotten now and then so the memory stays small.
    [[nodiscard]] virtual ReplayOutcome RememberRequest(std::string_view nonce, std::string_view signature,
                                                        std::int64_t nowMs, std::int64_t keepMs) = 0;

    // Runs `then` once every write made before this call is committed, with
    // false if that failed; at once (on this thread) when nothing is
    // pending, else later on another thread. A store whose calls commit
    // before they return has nothing pending.
    virtual void WhenCommitted(std::function<void(bool committed)> then) { then(true); }

protected:
    GameStore() = default;
};

bool IsPostgresLocation(std::string_view location);

// The location as it may be logged: a connection URI loses its password.
std::string DisplayLocation(std::string_view location);

}  // namespace server
