/*
 * Keeps users, ad grants, ad views and the marks of seen requests in PostgreSQL, over a fixed pool
 * of connections that all hold the same prepared statements. OpenPostgresStore fills the pool and
 * brings the schema up to date on the first connection. A store call borrows a connection through
 * a Lease, waiting while none is idle; Lease::Run turns a failed statement into null, which the
 * calls pass on as no user, false or Failed. What must hold between several servers is decided
 * inside single SQL statements, while the maps in memory only save round trips. One mutex guards
 * the pool, the maps and the purge time, and is not held during a query.
 */
#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "base/log.h"

namespace server {
namespace {
// Each step brings the database from the version before it to its own. The
// advisory lock keeps two servers starting at once from both running a step.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7201)";
// The position is the version a step starts from: a database at version 1 runs only the second
// entry and ends at 2. New steps go at the end; a change to an entry does not reach databases that
// are already past it.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE users (
    id BIGSERIAL PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    nickname TEXT NOT NULL DEFAULT '',
    reward_limit BIGINT NOT NULL,
    interstitial_limit BIGINT NOT NULL,
    created_ms BIGINT NOT NULL
);
CREATE TABLE ad_grants (
    user_id BIGINT NOT NULL REFERENCES users(id),
    ad_type INTEGER NOT NULL,
    granted_ms BIGINT NOT NULL,
    PRIMARY KEY (user_id, ad_type)
);
CREATE TABLE ad_views (
    id BIGSERIAL PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES users(id),
    ad_type INTEGER NOT NULL,
    end_show TEXT NOT NULL,
    viewed_ms BIGINT NOT NULL
);
CREATE TABLE nonces (
    nonce TEXT PRIMARY KEY,
    seen_ms BIGINT NOT NULL
);
CREATE INDEX nonces_by_age ON nonces(seen_ms);
)sql",
    R"sql(
CREATE TABLE signatures (
    signature TEXT PRIMARY KEY,
    seen_ms BIGINT NOT NULL
);
CREATE INDEX signatures_by_age ON signatures(seen_ms);
)sql",
};

// Indexes kStatements, so both must keep the same order. An entry missing there would still
// compile, leaving null pointers at the end of the array.
enum Statement {
    kFindDevice,
    kInsertUser,
    kFindUser,
    kGrant,
    kInsertView,
    kRemember,
    kPurge,
    kStatementCount
};

// The name identifies the statement within a connection and also appears in the log when it fails.
// Parameter types are left for the server to infer from the SQL.
struct Prepared {
    const char* name;
    const char* sql;
    int parameters;
};

// The nickname is made from the id in the same statement, so a user is never
// seen without one; a device already registered (by this server or another)
// makes the insert do nothing.
constexpr std::array<Prepared, kStatementCount> kStatements = {{
    {"find_device", "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE device_id = $1",
     1},
    {"insert_user",
     "INSERT INTO users (id, device_id, nickname, reward_limit, interstitial_limit, created_ms) "
     "SELECT n, $1, 'PZM' || (100000 + n), $2, $3, $4 FROM (SELECT nextval('users_id_seq') AS n) AS next "
     "ON CONFLICT (device_id) DO NOTHING RETURNING id, nickname, reward_limit, interstitial_limit",
     4},
    {"find_user", "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE id = $1", 1},
    {"grant",
     "INSERT INTO ad_grants (user_id, ad_type, granted_ms) VALUES ($1, $2, $3) "
     "ON CONFLICT (user_id, ad_type) DO UPDATE SET granted_ms = excluded.granted_ms "
     "WHERE abs(excluded.granted_ms - ad_grants.granted_ms) >= $4 RETURNING granted_ms",
     4},
    {"insert_view", "INSERT INTO ad_views (user_id, ad_type, end_show, viewed_ms) VALUES ($1, $2, $3, $4)",
     4},
    {"remember",
     "WITH n AS (INSERT INTO nonces (nonce, seen_ms) VALUES ($1, $3) ON CONFLICT (nonce) "
     "DO UPDATE SET seen_ms = excluded.seen_ms WHERE nonces.seen_ms < $4 RETURNING 1), "
     "s AS (INSERT INTO signatures (signature, seen_ms) VALUES ($2, $3) ON CONFLICT (signature) "
     "DO UPDATE SET seen_ms = excluded.seen_ms WHERE signatures.seen_ms < $4 RETURNING 1) "
     "SELECT (SELECT count(*) FROM n), (SELECT count(*) FROM s)",
     4},
    {"purge", "WITH a AS (DELETE FROM nonces WHERE seen_ms < $1) DELETE FROM signatures WHERE seen_ms < $1",
     1},
}};

// Also the most store queries this process runs at once, as a call holds one connection while it
// works.
constexpr std::size_t kPoolSize = kPostgresConnections;
// Bounds both maps in the store. A full map is emptied whole, which costs repeated queries but
// changes no answer.
constexpr std::size_t kCachedUsers = 100000;
constexpr std::int64_t kPurgeEveryMs = 60 * 1000;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// A number column as text; 0 for anything else, so a surprise from the
// database never throws.
std::int64_t Number(const char* text) {
    // from_chars leaves this 0 in place for text that is empty, as a NULL column reads, or too
    // large for the type.
    std::int64_t value = 0;
    const std::string_view view(text);
    std::from_chars(view.data(), view.data() + view.size(), value);
    return value;
}

// A null result means libpq could not produce one at all. Success says nothing about rows: a query
// that matched none is PGRES_TUPLES_OK too, so callers count them.
bool Succeeded(const Result& result) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// A copy, because the connection's own text changes with the next call on it. libpq ends its
// messages with a newline, which is cut off here.
std::string LastError(PGconn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The text may hold several statements separated by semicolons, as the migrations do. PQexec stops
// at the first that fails and returns the last result, so success covers them all.
bool Execute(PGconn* connection, const char* sql, std::string& error) {
    Result result(PQexec(connection, sql));
    if (Succeeded(result)) return true;
    error = LastError(connection);
    return false;
}

// Everything from the lock to the last step is one transaction, so a failure leaves the old schema
// and version. The lock comes before the table is made, because two servers creating it together
// could collide. A server that waited for the lock reads the version only afterwards, sees the
// other's finished work and runs nothing.
bool Migrate(PGconn* connection, std::string& error) {
    // Takes the errors of the rollbacks, so that `error` keeps the failure that caused them.
    std::string ignored;
    if (!Execute(connection, "BEGIN", error) || !Execute(connection, kMigrationLock, error) ||
        !Execute(connection, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error)) {
        Execute(connection, "ROLLBACK", ignored);
        return false;
    }
    // In a new database the table is empty and MAX gives NULL, which becomes version 0.
    Result version(PQexec(connection, "SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    if (!Succeeded(version)) {
        error = LastError(connection);
        Execute(connection, "ROLLBACK", ignored);
        return false;
    }
    const auto current = static_cast<std::size_t>(Number(PQgetvalue(version.get(), 0, 0)));
    for (std::size_t step = current; step < std::size(kMigrations); ++step) {
        // Deleting first keeps the table at one row. PostgreSQL rolls back table changes like any
        // others, so the schema and its number move together.
        const std::string record = "DELETE FROM schema_version; INSERT INTO schema_version VALUES (" +
                                   std::to_string(step + 1) + ")";
        if (!Execute(connection, kMigrations[step], error) || !Execute(connection, record.c_str(), error)) {
            Execute(connection, "ROLLBACK", ignored);
            return false;
        }
    }
    return Execute(connection, "COMMIT", error);
}

// Prepared statements belong to one database session, so this runs for each connection of the pool
// and again after a reconnect.
bool PrepareAll(PGconn* connection, std::string& error) {
    for (const Prepared& statement : kStatements) {
        Result result(PQprepare(connection, statement.name, statement.sql, statement.parameters, nullptr));
        if (!Succeeded(result)) {
            error = LastError(connection);
            return false;
        }
    }
    return true;
}

Connection Connect(const std::string& uri, std::string& error) {
    // libpq returns an object even when connecting fails, and that must be freed as well; owning
    // it before the check covers the early return.
    Connection connection(PQconnectdb(uri.c_str()));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        error = connection ? LastError(connection.get()) : "out of memory";
        return nullptr;
    }
    return connection;
}

// Relies on the column order id, nickname, reward limit, interstitial limit, which the three user
// statements share. A failed query and a missing row both come out as no user, so callers cannot
// tell them apart.
std::optional<GameUser> UserFrom(const Result& result) {
    if (!Succeeded(result) || PQntuples(result.get()) != 1) return std::nullopt;
    auto number = [&](int column) { return Number(PQgetvalue(result.get(), 0, column)); };
    return GameUser{number(0), PQgetvalue(result.get(), 0, 1), number(2), number(3)};
}

class PostgresStore final : public GameStore {
public:
    explicit PostgresStore(std::vector<Connection> pool) : idle_(std::move(pool)) {}

    std::optional<GameUser> RegisterDevice(std::string_view deviceId, std::int64_t rewardLimitSeconds,
                                           std::int64_t interstitialLimitSeconds,
                                           std::int64_t nowMs) override;
    std::optional<GameUser> FindUser(std::int64_t userId) override;
    GrantOutcome GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds,
                         std::int64_t nowMs) override;
    bool RecordView(std::int64_t userId, AdKind kind, std::string_view endShow, std::int64_t nowMs) override;
    ReplayOutcome RememberRequest(std::string_view nonce, std::string_view signature, std::int64_t nowMs,
                                  std::int64_t keepMs) override;

private:
    // A connection of the pool for one call; back to the pool when it ends.
    class Lease {
    public:
        explicit Lease(PostgresStore& store) : store_(store), connection_(store.Take()) {}
        ~Lease() { store_.Give(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Runs a prepared statement with text parameters.
        Result Run(Statement statement, std::initializer_list<std::string> parameters);

    private:
        PostgresStore& store_;
        Connection connection_;
    };

    Connection Take();
    void Give(Connection connection);

    // Not recursive, and Take and Give both lock it: a Lease must neither begin nor end while this
    // is held. Nor should a call take a second Lease while it has one, since with the pool empty
    // it could wait for itself.
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<Connection> idle_;
    std::int64_t lastPurgeMs_ = 0;
    // A user's row never changes once written, whichever server wrote it,
    // so users once read need no second round trip.
    std::unordered_map<std::int64_t, GameUser> users_;
    std::unordered_map<std::int64_t, std::int64_t> ownGrants_;  // user * 4 + kind -> when this server granted
};

Connection PostgresStore::Take() {
    // Waits without a time limit. The condition is checked again on waking, as another thread may
    // have taken the connection first.
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    Connection connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void PostgresStore::Give(Connection connection) {
    {
        // Connections come back even after a failed reconnect, so the pool keeps its size and
        // nobody waits for one that is gone.
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

// Needs one text for each placeholder, in the order $1, $2 and so on. The pointers stay valid
// because the caller's list lives until the call returns. A failed statement is logged and not
// sent again; if the connection broke, it may already have taken effect.
Result PostgresStore::Lease::Run(Statement statement, std::initializer_list<std::string> parameters) {
    std::vector<const char*> values;
    for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
    const Prepared& prepared = kStatements[statement];
    Result result(PQexecPrepared(connection_.get(), prepared.name, static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0));
    if (Succeeded(result)) return result;
    base::DebugLog(std::string("pzm_server: ") + prepared.name + " failed: " + LastError(connection_.get()));
    // A lost connection is opened again for the next call, statements and all.
    if (PQstatus(connection_.get()) == CONNECTION_BAD) {
        // Opens a new session with the same settings, which knows none of the prepared statements.
        // If that fails, the connection stays bad, and the next call to draw it fails and then
        // tries again.
        PQreset(connection_.get());
        std::string error;
        if (PQstatus(connection_.get()) != CONNECTION_OK || !PrepareAll(connection_.get(), error))
            base::DebugLog("pzm_server: the database connection could not be opened again");
    }
    return nullptr;
}

std::optional<GameUser> PostgresStore::RegisterDevice(std::string_view deviceId,
                                                      std::int64_t rewardLimitSeconds,
                                                      std::int64_t interstitialLimitSeconds,
                                                      std::int64_t nowMs) {
    // One connection serves all the queries below.
    Lease lease(*this);
    const std::string device(deviceId);
    // Looking first spares known devices a write and an id, since the insert draws from the
    // sequence even on a conflict. A known device keeps its stored limits; the ones passed in
    // count only for a new row. A new user with id 42 is named PZM100042.
    if (auto user = UserFrom(lease.Run(kFindDevice, {device}))) return user;
    if (auto user = UserFrom(
            lease.Run(kInsertUser, {device, std::to_string(rewardLimitSeconds),
                                    std::to_string(interstitialLimitSeconds), std::to_string(nowMs)})))
        return user;
    // Another server registered it in the meantime; its row is committed now.
    return UserFrom(lease.Run(kFindDevice, {device}));
}

// The lock is dropped during the query, so two threads may both miss and ask; the second emplace
// then changes nothing. An id that was not found is not remembered, so a user registered later,
// even by another server, is seen.
std::optional<GameUser> PostgresStore::FindUser(std::int64_t userId) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = users_.find(userId); it != users_.end()) return it->second;
    }
    std::optional<GameUser> user;
    {
        Lease lease(*this);
        user = UserFrom(lease.Run(kFindUser, {std::to_string(userId)}));
    }
    if (user) {
        std::lock_guard lock(mutex_);
        if (users_.size() >= kCachedUsers) users_.clear();
        users_.emplace(userId, *user);
    }
    return user;
}

// Grants when there is no earlier grant or it lies at least the interval away; the statement
// returns a row only if it wrote one. With 30 seconds and a last grant at 100000, a call at 120000
// is too soon and one at 130000 is granted. The distance is absolute, so a stored time far ahead
// of our clock does not block: 60000 is granted too. Check and write are one statement, so two
// servers cannot both grant from the same old row.
GrantOutcome PostgresStore::GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds,
                                    std::int64_t nowMs) {
    // User 7 with kind 1 gives 29. Keys stay distinct only while the kinds are numbered 0 to 3.
    const std::int64_t key = userId * 4 + static_cast<int>(kind);
    {
        // A grant this server made is in the database, and any later one only
        // makes the last grant more recent: too soon for us is too soon there.
        std::lock_guard lock(mutex_);
        // A time before the remembered grant, after the clock was set back, is left for the
        // database to judge.
        if (auto it = ownGrants_.find(key);
            it != ownGrants_.end() && nowMs >= it->second && nowMs - it->second < intervalSeconds * 1000)
            return GrantOutcome::TooSoon;
    }
    GrantOutcome outcome = GrantOutcome::Failed;
    {
        Lease lease(*this);
        const Result result =
            lease.Run(kGrant, {std::to_string(userId), std::to_string(static_cast<int>(kind)),
                               std::to_string(nowMs), std::to_string(intervalSeconds * 1000)});
        // An unknown user ends here too, because the foreign key on users rejects the row.
        if (!result) return GrantOutcome::Failed;
        outcome = PQntuples(result.get()) == 1 ? GrantOutcome::Granted : GrantOutcome::TooSoon;
    }
    // Only grants that were written are remembered; a refusal does not tell when the last one was.
    // The Lease has ended by now, so the lock can be taken.
    if (outcome == GrantOutcome::Granted) {
        std::lock_guard lock(mutex_);
        if (ownGrants_.size() >= kCachedUsers) ownGrants_.clear();
        ownGrants_[key] = nowMs;
    }
    return outcome;
}

// Adds a row on every successful call, so the same view reported twice is stored twice. False
// covers a user id that does not exist, which the foreign key rejects.
bool PostgresStore::RecordView(std::int64_t userId, AdKind kind, std::string_view endShow,
                               std::int64_t nowMs) {
    Lease lease(*this);
    return lease.Run(kInsertView, {std::to_string(userId), std::to_string(static_cast<int>(kind)),
                                   std::string(endShow), std::to_string(nowMs)}) != nullptr;
}

ReplayOutcome PostgresStore::RememberRequest(std::string_view nonce, std::string_view signature,
                                             std::int64_t nowMs, std::int64_t keepMs) {
    Lease lease(*this);
    // Marks older than this count as forgotten. At 1000000 with 300000 to keep, the cutoff is
    // 700000: a nonce seen at 650000 is taken as new and gets the new time, one seen at 800000 is
    // a replay and keeps its old time.
    const std::string cutoff = std::to_string(nowMs - keepMs);
    bool purge = false;
    {
        std::lock_guard lock(mutex_);
        // The time is set under the lock before the delete runs, so of several threads arriving
        // together only one purges. It starts at 0, so with ordinary clock times the first request
        // purges as well.
        if (nowMs - lastPurgeMs_ >= kPurgeEveryMs) {
            lastPurgeMs_ = nowMs;
            purge = true;
        }
    }
    // The result may be dropped: rows left behind by a failed purge are still judged by the cutoff
    // in the next statement.
    if (purge) (void)lease.Run(kPurge, {cutoff});
    // Both inserts run whatever the other finds, so a request with a replayed nonce still leaves
    // its new signature behind, and the other way round.
    const Result result =
        lease.Run(kRemember, {std::string(nonce), std::string(signature), std::to_string(nowMs), cutoff});
    if (!result || PQntuples(result.get()) != 1) return ReplayOutcome::Failed;
    // The two columns count the rows written, "1" for a new mark and "0" for a known one. A
    // request repeated whole fails both and is reported by its nonce.
    if (std::string_view(PQgetvalue(result.get(), 0, 0)) != "1") return ReplayOutcome::ReplayedNonce;
    if (std::string_view(PQgetvalue(result.get(), 0, 1)) != "1") return ReplayOutcome::ReplayedSignature;
    return ReplayOutcome::Fresh;
}
}  // namespace

std::unique_ptr<GameStore> OpenPostgresStore(const std::string& uri, std::string& error) {
    std::vector<Connection> pool;
    // The whole pool is opened up front; if one connection fails, those opened before it are
    // closed and no store is returned.
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        Connection connection = Connect(uri, error);
        if (!connection) return nullptr;
        // Quiet the notices of "IF NOT EXISTS" on every start.
        PQsetNoticeProcessor(
            connection.get(), [](void*, const char*) {}, nullptr);
        // Must come before anything is prepared, as the server checks that the tables a statement
        // names exist. Once is enough, because the other connections reach the same database.
        if (i == 0 && !Migrate(connection.get(), error)) return nullptr;
        if (!PrepareAll(connection.get(), error)) return nullptr;
        pool.push_back(std::move(connection));
    }
    return std::make_unique<PostgresStore>(std::move(pool));
}

}  // namespace server
