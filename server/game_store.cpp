/*
 * Stores users, ad grants, ad views and request nonces in SQLite through one set of prepared
 * statements. Open applies the schema and then has Prepare compile the statements, so a store
 * handed to a caller is ready to use. The other public operations hold the mutex from start to
 * end, because the connection, the statements and the last purge time are shared. Time comes in
 * from the caller in milliseconds; nothing here reads a clock.
 */
#include "server/game_store.h"

#include "base/format.h"

namespace server {
namespace {
// Runs at each open. IF NOT EXISTS leaves existing tables as they are, so editing a column here
// does not change a database file that already has the table. The primary key of ad_grants allows
// one row per user and ad kind, which the grant upsert relies on.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    device_id TEXT NOT NULL UNIQUE,
    nickname TEXT NOT NULL DEFAULT '',
    reward_limit INTEGER NOT NULL,
    interstitial_limit INTEGER NOT NULL,
    created_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ad_grants (
    user_id INTEGER NOT NULL REFERENCES users(id),
    ad_type INTEGER NOT NULL,
    granted_ms INTEGER NOT NULL,
    PRIMARY KEY (user_id, ad_type)
);
CREATE TABLE IF NOT EXISTS ad_views (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    ad_type INTEGER NOT NULL,
    end_show TEXT NOT NULL,
    viewed_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS nonces (
    nonce TEXT PRIMARY KEY,
    seen_ms INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS nonces_by_age ON nonces(seen_ms);
)sql";

constexpr std::int64_t kPurgeEveryMs = 60 * 1000;

// Nicknames read as a player number, e.g. "PZM100007" for user 7.
std::string NicknameFor(std::int64_t userId) {
    return base::Format("PZM{0}", 100000 + userId);
}
}  // namespace

std::unique_ptr<GameStore> GameStore::Open(const std::filesystem::path& file, std::string& error) {
    auto db = SqliteDb::Open(file, error);
    // The schema has to be in place before Prepare, since SQLite resolves table and column names
    // when it compiles a statement.
    if (!db || !db->Execute(kSchema, error)) return nullptr;
    std::unique_ptr<GameStore> store(new GameStore(std::move(db)));
    if (!store->Prepare(error)) return nullptr;
    return store;
}

bool GameStore::Prepare(std::string& error) {
    struct Entry {
        SqliteStatement& target;
        const char* sql;
    };
    // Both user queries must keep the same column order, because ReadUser reads by position. The
    // nonce upsert touches an existing row only if it is older than ?3, so a recent duplicate
    // changes nothing.
    const Entry entries[] = {
        {findDevice_,
         "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE device_id = ?1"},
        {insertUser_,
         "INSERT INTO users (device_id, reward_limit, interstitial_limit, created_ms) "
         "VALUES (?1, ?2, ?3, ?4)"},
        {setNickname_, "UPDATE users SET nickname = ?2 WHERE id = ?1"},
        {findUser_, "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE id = ?1"},
        {lastGrant_, "SELECT granted_ms FROM ad_grants WHERE user_id = ?1 AND ad_type = ?2"},
        {saveGrant_,
         "INSERT INTO ad_grants (user_id, ad_type, granted_ms) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (user_id, ad_type) DO UPDATE SET granted_ms = excluded.granted_ms"},
        {insertView_, "INSERT INTO ad_views (user_id, ad_type, end_show, viewed_ms) VALUES (?1, ?2, ?3, ?4)"},
        {insertNonce_,
         "INSERT INTO nonces (nonce, seen_ms) VALUES (?1, ?2) "
         "ON CONFLICT (nonce) DO UPDATE SET seen_ms = excluded.seen_ms "
         "WHERE nonces.seen_ms < ?3"},
        {purgeNonces_, "DELETE FROM nonces WHERE seen_ms < ?1"},
    };
    for (const auto& entry : entries) {
        entry.target = db_->Prepare(entry.sql, error);
        if (!entry.target) return false;
    }
    return true;
}

// Steps once on a statement the caller has already bound. A missing row and a failed step both
// give nullopt. SQLite counts columns from 0 but parameters from 1.
std::optional<GameUser> GameStore::ReadUser(SqliteStatement& statement) {
    if (statement.Step() != SQLITE_ROW) return std::nullopt;
    return GameUser{statement.ColumnInt(0), statement.ColumnText(1), statement.ColumnInt(2),
                    statement.ColumnInt(3)};
}

std::optional<GameUser> GameStore::RegisterDevice(std::string_view deviceId, std::int64_t rewardLimitSeconds,
                                                  std::int64_t interstitialLimitSeconds, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    {
        StatementUse find(findDevice_);
        find->Bind(1, deviceId);
        if (auto user = ReadUser(*find)) return user;
    }
    std::string ignored;
    // The nickname needs the id that the insert produces, so a user takes two writes. The
    // transaction keeps them together; without it, a crash in between could leave a user with an
    // empty nickname.
    if (!db_->Execute("BEGIN IMMEDIATE", ignored)) return std::nullopt;
    GameUser user{0, {}, rewardLimitSeconds, interstitialLimitSeconds};
    bool stored = false;
    {
        StatementUse insert(insertUser_);
        insert->Bind(1, deviceId)
            .Bind(2, rewardLimitSeconds)
            .Bind(3, interstitialLimitSeconds)
            .Bind(4, nowMs);
        if (insert->Step() == SQLITE_DONE) {
            user.id = db_->LastInsertId();
            user.nickname = NicknameFor(user.id);
            StatementUse name(setNickname_);
            name->Bind(1, user.id).Bind(2, user.nickname);
            stored = name->Step() == SQLITE_DONE;
        }
    }
    // A failed insert or naming skips COMMIT, and a failed COMMIT also ends in ROLLBACK, so the
    // shared connection is not left inside a transaction for the next caller.
    if (!stored || !db_->Execute("COMMIT", ignored)) {
        db_->Execute("ROLLBACK", ignored);
        return std::nullopt;
    }
    return user;
}

std::optional<GameUser> GameStore::FindUser(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    StatementUse find(findUser_);
    find->Bind(1, userId);
    return ReadUser(*find);
}

// Reads the last grant and writes the new one under a single lock, so two simultaneous requests
// cannot both pass on the same old time.
GrantOutcome GameStore::GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds,
                                std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    const auto type = static_cast<std::int64_t>(kind);
    {
        StatementUse last(lastGrant_);
        last->Bind(1, userId).Bind(2, type);
        const int step = last->Step();
        if (step == SQLITE_ROW) {
            // Absolute gap: a grant stamped in the future (clock set back) counts as recent.
            const std::int64_t gap = nowMs - last->ColumnInt(0);
            // With an interval of 30, a gap of 29999 ms is too soon and 30000 ms is allowed. An
            // interval of 0 refuses nothing. Returning here leaves the stored time alone, so
            // refused attempts do not prolong the wait.
            if ((gap < 0 ? -gap : gap) < intervalSeconds * 1000) return GrantOutcome::TooSoon;
        } else if (step != SQLITE_DONE) {
            // SQLITE_DONE means no earlier grant of this kind and goes on to the save; other codes
            // are storage errors.
            return GrantOutcome::Failed;
        }
    }
    StatementUse save(saveGrant_);
    save->Bind(1, userId).Bind(2, type).Bind(3, nowMs);
    return save->Step() == SQLITE_DONE ? GrantOutcome::Granted : GrantOutcome::Failed;
}

bool GameStore::RecordView(std::int64_t userId, AdKind kind, std::string_view endShow, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    StatementUse insert(insertView_);
    insert->Bind(1, userId).Bind(2, static_cast<std::int64_t>(kind)).Bind(3, endShow).Bind(4, nowMs);
    return insert->Step() == SQLITE_DONE;
}

NonceOutcome GameStore::RememberNonce(std::string_view nonce, std::int64_t nowMs, std::int64_t keepMs) {
    std::lock_guard lock(mutex_);
    ForgetOldNonces(nowMs, keepMs);
    StatementUse insert(insertNonce_);
    insert->Bind(1, nonce).Bind(2, nowMs).Bind(3, nowMs - keepMs);
    if (insert->Step() != SQLITE_DONE) return NonceOutcome::Failed;
    // One changed row means the nonce was new or its old row had expired. With keepMs 600000 and a
    // nonce seen at 1000000, an offer at 1600000 is a replay and one at 1600001 is fresh.
    return db_->Changes() == 1 ? NonceOutcome::Fresh : NonceOutcome::Replayed;
}

void GameStore::ForgetOldNonces(std::int64_t nowMs, std::int64_t keepMs) {
    // The last purge time starts at 0, so with a present-day clock the first call purges.
    if (nowMs - lastPurgeMs_ < kPurgeEveryMs) return;
    lastPurgeMs_ = nowMs;
    StatementUse purge(purgeNonces_);
    purge->Bind(1, nowMs - keepMs);
    // The result can be ignored: the nonce upsert compares ages itself, so expired rows left
    // behind do not alter an answer.
    purge->Step();
}

}  // namespace server
