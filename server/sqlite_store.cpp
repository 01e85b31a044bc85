/*
 * Keeps users, ad grants, views and replay records in one SQLite file while answering requests
 * from memory. A request takes mutex_, decides from the maps (reading the file only when a user or
 * grant is not there), changes them and queues a PendingWrite. The writer thread commits whatever
 * has gathered as one transaction and then runs the callbacks left with WhenCommitted. Another
 * thread copies the write-ahead log into the file. OpenSqliteStore takes the file lock, updates
 * the schema and calls Prepare, which must succeed before the store is used.
 */
#include "server/sqlite_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "server/sqlite_db.h"

namespace server {
namespace {
// A commit writes to the log and syncs nothing; the log is copied into the
// file (and synced) by a thread of its own, off the writer's path.
constexpr const char* kPragmas = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA wal_autocheckpoint = 0;
)sql";
// Automatic checkpoints are off, so while the store runs the log is copied back only at this pace.
constexpr auto kCheckpointEvery = std::chrono::seconds(1);

// Each step brings a file from the version before it to its own; a file made
// before versions were counted holds the first step's tables already.
constexpr const char* kMigrations[] = {
    R"sql(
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
)sql",
    // The replay memory is looked up in memory and only read back from the
    // file when the server starts, so its tables are logs in arrival order,
    // forgotten by row number: a write appends, where an index would touch
    // a random page for each.
    R"sql(
CREATE TABLE nonces_log (nonce TEXT NOT NULL, seen_ms INTEGER NOT NULL);
INSERT INTO nonces_log SELECT nonce, seen_ms FROM nonces ORDER BY seen_ms;
DROP TABLE nonces;
ALTER TABLE nonces_log RENAME TO nonces;
CREATE TABLE signatures (signature TEXT NOT NULL, seen_ms INTEGER NOT NULL);
)sql",
};

// Least time between two purges of the replay logs in the file, measured by the times of the
// writes, not by a timer.
constexpr std::int64_t kPurgeEveryMs = 60 * 1000;
// Stands for "looked up, no grant found", so the absence is remembered too. It must be tested
// before any subtraction: nowMs minus the smallest 64-bit value overflows.
constexpr std::int64_t kNoGrant = std::numeric_limits<std::int64_t>::min();

// Nonces and signatures share one memory; a letter keeps them apart.
std::string ReplayKey(char kind, std::string_view text) {
    std::string key(1, kind);
    key.append(text);
    return key;
}

// user_version counts the steps a file has been through: a file at 1 runs only the second entry
// and ends at 2, a new one starts at 0 and runs both. A step's position is its version, so new
// steps belong at the end. A version beyond the list changes nothing.
bool Migrate(SqliteDb& db, std::string& error) {
    std::size_t current = 0;
    {
        SqliteStatement version = db.Prepare("PRAGMA user_version", error);
        if (!version || version.Step() != SQLITE_ROW) return false;
        current = static_cast<std::size_t>(version.ColumnInt(0));
    }  // finalized: a statement still open would keep the tables locked
    for (std::size_t step = current; step < std::size(kMigrations); ++step) {
        // The step and its version number are committed together, so a crash in between cannot
        // leave new tables under an old number and have the step run twice.
        const std::string sql =
            base::Format("BEGIN IMMEDIATE;{0}PRAGMA user_version = {1};COMMIT;", kMigrations[step], step + 1);
        if (!db.Execute(sql.c_str(), error)) {
            // The rollback has its own error text so that the cause of the failure stays in
            // `error`.
            std::string ignored;
            db.Execute("ROLLBACK", ignored);
            return false;
        }
    }
    return true;
}

// One row to write; the writer thread turns it into a statement.
struct PendingWrite {
    // Decides which of the fields below count: the limits belong to User alone, `type` to Grant
    // and View, and `id` to these three. Commit picks the statement by it.
    enum class Kind { User, Grant, View, Nonce, Signature } kind;
    std::int64_t id = 0;  // user id
    std::int64_t type = 0;
    std::int64_t ms = 0;
    std::string text;  // device id, end-show, nonce or signature
    std::int64_t rewardLimit = 0;
    std::int64_t interstitialLimit = 0;
};

// The memory above is this process's alone, so one file serves one process:
// a second server on the same file would hand out the same user ids.
class OwnerLock {
public:
    // Opens without creating, so the database file must exist already. Close-on-exec keeps a
    // program started from here from inheriting the descriptor and holding the lock after this
    // process has ended.
    explicit OwnerLock(const std::filesystem::path& file) : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OwnerLock() {
        if (fd_ >= 0) close(fd_);
    }
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;
    // Takes the lock as well as reporting it, and returns at once when another holder has it. The
    // lock goes with the descriptor, so it ends with the process even after a crash.
    bool Held() const { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd_;
};

// State is split by thread. The maps, the queue and the reader connection belong to whoever holds
// mutex_; the writer connection, its statements, marks_ and lastPurgeMs_ are touched without it,
// by the writer thread alone once Prepare has started it.
class SqliteStore final : public GameStore {
public:
    SqliteStore(std::unique_ptr<OwnerLock> lock, std::unique_ptr<SqliteDb> reader,
                std::unique_ptr<SqliteDb> writer, std::unique_ptr<SqliteDb> checkpointer)
        : lock_(std::move(lock)),
          reader_(std::move(reader)),
          writer_(std::move(writer)),
          checkpointer_(std::move(checkpointer)) {}
    ~SqliteStore() override;

    bool Prepare(std::string& error);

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
    // Everything below that ends in "Locked" runs with mutex_ held.
    const GameUser* UserByIdLocked(std::int64_t userId);
    std::int64_t LastGrantLocked(std::int64_t userId, std::int64_t type);
    bool SeenLocked(const std::string& key, std::int64_t nowMs, std::int64_t keepMs);
    void ForgetOldLocked(std::int64_t nowMs, std::int64_t keepMs);
    std::uint64_t QueueLocked(PendingWrite write);

    void WhenCommitted(std::function<void(bool)> then) override;
    void WriteLoop();
    void CheckpointLoop();
    bool Commit(const std::vector<PendingWrite>& batch);
    bool LoadReplayMemory(std::string& error);

    // Declared first and therefore destroyed last: another server can take the file only after the
    // connections here are closed.
    std::unique_ptr<OwnerLock> lock_;
    std::mutex mutex_;
    std::unique_ptr<SqliteDb> reader_;  // misses of the memory below
    SqliteStatement findDevice_, findUser_, lastGrant_;
    std::unordered_map<std::int64_t, GameUser> users_;
    // Each id in here is also a key of users_; RegisterDevice relies on that, so the two maps are
    // filled and cleared together.
    std::unordered_map<std::string, std::int64_t> userByDevice_;
    std::unordered_map<std::int64_t, std::int64_t> lastGrants_;  // user * 4 + type -> ms or kNoGrant
    std::unordered_map<std::string, std::int64_t> seen_;         // "n"/"s" + text -> ms
    // One entry for each sighting, oldest first, so forgetting only has to look at the front.
    std::deque<std::pair<std::int64_t, std::string>> seenByAge_;
    std::int64_t nextUserId_ = 1;
    std::int64_t lastPurgeMs_ = 0;
    // The keep time of the latest RememberRequest. It is zero until the first one, and the writer
    // purges nothing until then.
    std::int64_t keepMs_ = 0;

    std::unique_ptr<SqliteDb> writer_;  // used by the writer thread only
    SqliteStatement insertUser_, saveGrant_, insertView_, insertNonce_, insertSignature_;
    SqliteStatement purgeNonces_, purgeSignatures_, lastNonceRow_, lastSignatureRow_;
    // Now and then, the time and the last rows of the two logs: once a mark
    // is older than the memory keeps, every row up to it can go.
    struct LogMark {
        std::int64_t ms;
        std::int64_t nonceRow;
        std::int64_t signatureRow;
    };
    std::deque<LogMark> marks_;
    void ForgetOldRows(std::int64_t nowMs, std::int64_t keepMs);
    std::vector<PendingWrite> queue_;
    std::uint64_t queued_ = 0;     // sequence of the last write queued
    std::uint64_t committed_ = 0;  // every write up to this one is settled
    // What runs once the writes queued before it are settled, by sequence.
    std::deque<std::pair<std::uint64_t, std::function<void(bool)>>> waiting_;
    // Set only while the writer sleeps on work_, which spares a notification for each write made
    // while it is busy.
    bool writerWaiting_ = false;
    bool stopping_ = false;
    std::condition_variable work_;
    std::thread thread_;

    std::unique_ptr<SqliteDb> checkpointer_;  // used by its thread only
    std::condition_variable stop_;
    std::thread checkpointThread_;
};

// The flag is set under the mutex so that neither thread can miss it between testing its condition
// and going to sleep. The writer empties the queue before it returns, so writes accepted earlier
// are still attempted and their callbacks run. The threads are joinable only if Prepare got as far
// as starting them.
SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    stop_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (checkpointThread_.joinable()) checkpointThread_.join();
}

bool SqliteStore::Prepare(std::string& error) {
    struct Entry {
        SqliteDb& db;
        SqliteStatement& target;
        const char* sql;
    };
    const Entry entries[] = {
        {*reader_, findDevice_,
         "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE device_id = ?1"},
        {*reader_, findUser_,
         "SELECT id, nickname, reward_limit, interstitial_limit FROM users WHERE id = ?1"},
        {*reader_, lastGrant_, "SELECT granted_ms FROM ad_grants WHERE user_id = ?1 AND ad_type = ?2"},
        {*writer_, insertUser_,
         "INSERT INTO users (id, device_id, nickname, reward_limit, interstitial_limit, created_ms) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"},
        {*writer_, saveGrant_,
         "INSERT INTO ad_grants (user_id, ad_type, granted_ms) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (user_id, ad_type) DO UPDATE SET granted_ms = excluded.granted_ms"},
        {*writer_, insertView_,
         "INSERT INTO ad_views (user_id, ad_type, end_show, viewed_ms) VALUES (?1, ?2, ?3, ?4)"},
        {*writer_, insertNonce_, "INSERT INTO nonces (nonce, seen_ms) VALUES (?1, ?2)"},
        {*writer_, insertSignature_, "INSERT INTO signatures (signature, seen_ms) VALUES (?1, ?2)"},
        {*writer_, purgeNonces_, "DELETE FROM nonces WHERE rowid <= ?1"},
        {*writer_, purgeSignatures_, "DELETE FROM signatures WHERE rowid <= ?1"},
        {*writer_, lastNonceRow_, "SELECT COALESCE(MAX(rowid), 0) FROM nonces"},
        {*writer_, lastSignatureRow_, "SELECT COALESCE(MAX(rowid), 0) FROM signatures"},
    };
    // The table pairs each statement with its connection, and so with the thread allowed to use
    // it. A statement on the wrong connection would be used by two threads at once.
    for (const auto& entry : entries) {
        entry.target = entry.db.Prepare(entry.sql, error);
        if (!entry.target) return false;
    }
    SqliteStatement maxId = reader_->Prepare("SELECT COALESCE(MAX(id), 0) FROM users", error);
    if (!maxId || maxId.Step() != SQLITE_ROW) return false;
    // Ids are handed out from memory, before their rows exist, so counting resumes after the
    // highest id in the file: 41 there makes the next user 42.
    nextUserId_ = maxId.ColumnInt(0) + 1;
    if (!LoadReplayMemory(error)) return false;
    // The threads start last. What they use is ready by then, and an earlier failure leaves no
    // thread behind.
    thread_ = std::thread([this] { WriteLoop(); });
    checkpointThread_ = std::thread([this] { CheckpointLoop(); });
    return true;
}

// The replay memory outlives a restart: a request answered before it is
// still refused after it.
bool SqliteStore::LoadReplayMemory(std::string& error) {
    struct Source {
        const char* sql;
        char kind;
    };
    std::vector<std::pair<std::int64_t, std::string>> rows;
    for (const Source& source : {Source{"SELECT seen_ms, nonce FROM nonces", 'n'},
                                 Source{"SELECT seen_ms, signature FROM signatures", 's'}}) {
        SqliteStatement select = reader_->Prepare(source.sql, error);
        if (!select) return false;
        int step = SQLITE_ROW;
        while ((step = select.Step()) == SQLITE_ROW)
            rows.emplace_back(select.ColumnInt(0), ReplayKey(source.kind, select.ColumnText(1)));
        // A read that breaks off makes opening fail; going on with half the memory would let some
        // old requests through again.
        if (step != SQLITE_DONE) {
            error = reader_->LastError();
            return false;
        }
    }
    // Merges the two logs by time, which gives seenByAge_ the order it needs. A key logged twice
    // is met last with its newest time, and that is the one seen_ keeps.
    std::sort(rows.begin(), rows.end());
    for (auto& [ms, key] : rows) {
        seen_[key] = ms;
        seenByAge_.emplace_back(ms, std::move(key));
    }
    return true;
}

// The pointer leads into users_ and holds only while mutex_ does, because the writer thread may
// clear the map. FindUser therefore copies the user before it unlocks.
const GameUser* SqliteStore::UserByIdLocked(std::int64_t userId) {
    if (auto it = users_.find(userId); it != users_.end()) return &it->second;
    // The reset at the end of the scope also ends the read. Left open, it would pin the reader to
    // an old state of the file and hold back the checkpoint.
    StatementUse find(findUser_);
    find->Bind(1, userId);
    if (find->Step() != SQLITE_ROW) return nullptr;
    GameUser user{find->ColumnInt(0), find->ColumnText(1), find->ColumnInt(2), find->ColumnInt(3)};
    return &users_.emplace(userId, std::move(user)).first->second;
}

std::optional<GameUser> SqliteStore::RegisterDevice(std::string_view deviceId,
                                                    std::int64_t rewardLimitSeconds,
                                                    std::int64_t interstitialLimitSeconds,
                                                    std::int64_t nowMs) {
    std::unique_lock lock(mutex_);
    const std::string device(deviceId);
    if (auto it = userByDevice_.find(device); it != userByDevice_.end()) {
        // A known device gets the user as stored; the limits passed in count only for a new one.
        return users_.at(it->second);
    }
    {
        StatementUse find(findDevice_);
        find->Bind(1, deviceId);
        const int step = find->Step();
        if (step == SQLITE_ROW) {
            GameUser user{find->ColumnInt(0), find->ColumnText(1), find->ColumnInt(2), find->ColumnInt(3)};
            users_[user.id] = user;
            userByDevice_[device] = user.id;
            return user;
        }
        // Only SQLITE_DONE proves that the device is new. After an error, going on could give a
        // registered device a second id.
        if (step != SQLITE_DONE) return std::nullopt;
    }
    // From here the user exists in memory only. The map entries made under the same lock answer a
    // repeated registration before the row is committed, when the reader cannot see it yet.
    GameUser user{nextUserId_++, {}, rewardLimitSeconds, interstitialLimitSeconds};
    user.nickname = NicknameFor(user.id);
    users_[user.id] = user;
    userByDevice_[device] = user.id;
    PendingWrite write{PendingWrite::Kind::User, user.id, 0, nowMs, device, rewardLimitSeconds,
                       interstitialLimitSeconds};
    QueueLocked(std::move(write));
    return user;
}

std::optional<GameUser> SqliteStore::FindUser(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    const GameUser* user = UserByIdLocked(userId);
    return user ? std::optional(*user) : std::nullopt;
}

std::int64_t SqliteStore::LastGrantLocked(std::int64_t userId, std::int64_t type) {
    // Packs both numbers into one key: user 5 with type 1 gives 21. Keys stay distinct only while
    // types lie between 0 and 3.
    const std::int64_t key = userId * 4 + type;
    if (auto it = lastGrants_.find(key); it != lastGrants_.end()) return it->second;
    StatementUse last(lastGrant_);
    last->Bind(1, userId).Bind(2, type);
    const std::int64_t ms = last->Step() == SQLITE_ROW ? last->ColumnInt(0) : kNoGrant;
    lastGrants_[key] = ms;
    return ms;
}

GrantOutcome SqliteStore::GrantAd(std::int64_t userId, AdKind kind, std::int64_t intervalSeconds,
                                  std::int64_t nowMs) {
    std::unique_lock lock(mutex_);
    const auto type = static_cast<std::int64_t>(kind);
    const std::int64_t last = LastGrantLocked(userId, type);
    if (last != kNoGrant) {
        // Absolute gap: a grant stamped in the future (clock set back) counts as recent.
        const std::int64_t gap = nowMs - last;
        // With an interval of 30 seconds and a last grant at 100000, a request at 129999 is too
        // soon and one at 130000 is granted. An interval of 0 refuses nothing.
        if ((gap < 0 ? -gap : gap) < intervalSeconds * 1000) return GrantOutcome::TooSoon;
    }
    // Recorded before the lock is released, so of two simultaneous requests the second already
    // sees this grant.
    lastGrants_[userId * 4 + type] = nowMs;
    QueueLocked({PendingWrite::Kind::Grant, userId, type, nowMs, {}});
    return GrantOutcome::Granted;
}

bool SqliteStore::RecordView(std::int64_t userId, AdKind kind, std::string_view endShow, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    QueueLocked(
        {PendingWrite::Kind::View, userId, static_cast<std::int64_t>(kind), nowMs, std::string(endShow)});
    return true;
}

// Tells whether the key was met within keepMs and notes the new time in either case, so a replay
// extends its own memory. The age is tested here because an expired key may still be in the map:
// with keepMs 600000, a key from 100000 counts as seen at 700000 but not at 700001.
bool SqliteStore::SeenLocked(const std::string& key, std::int64_t nowMs, std::int64_t keepMs) {
    auto [it, inserted] = seen_.try_emplace(key, nowMs);
    const bool seen = !inserted && it->second >= nowMs - keepMs;
    it->second = nowMs;
    seenByAge_.emplace_back(nowMs, key);
    return seen;
}

ReplayOutcome SqliteStore::RememberRequest(std::string_view nonce, std::string_view signature,
                                           std::int64_t nowMs, std::int64_t keepMs) {
    const std::string nonceKey = ReplayKey('n', nonce), signatureKey = ReplayKey('s', signature);
    PendingWrite nonceRow{PendingWrite::Kind::Nonce, 0, 0, nowMs, std::string(nonce)};
    PendingWrite signatureRow{PendingWrite::Kind::Signature, 0, 0, nowMs, std::string(signature)};
    std::unique_lock lock(mutex_);
    ForgetOldLocked(nowMs, keepMs);
    // Both keys are noted before either result is looked at, so a request with a used nonce still
    // leaves its signature behind. When both were seen, the nonce is the one reported.
    const bool nonceSeen = SeenLocked(nonceKey, nowMs, keepMs);
    const bool signatureSeen = SeenLocked(signatureKey, nowMs, keepMs);
    QueueLocked(std::move(nonceRow));
    QueueLocked(std::move(signatureRow));
    if (nonceSeen) return ReplayOutcome::ReplayedNonce;
    if (signatureSeen) return ReplayOutcome::ReplayedSignature;
    return ReplayOutcome::Fresh;
}

void SqliteStore::ForgetOldLocked(std::int64_t nowMs, std::int64_t keepMs) {
    keepMs_ = keepMs;
    // With keepMs 600000 and the time at 1000000, entries before 400000 go. A key seen at 399000
    // and again at 900000 loses its first entry but stays in seen_ until the second one expires.
    const std::int64_t cutoff = nowMs - keepMs;
    while (!seenByAge_.empty() && seenByAge_.front().first < cutoff) {
        // A key seen again later has a newer entry behind; only the last one removes it.
        auto it = seen_.find(seenByAge_.front().second);
        if (it != seen_.end() && it->second < cutoff) seen_.erase(it);
        seenByAge_.pop_front();
    }
}

std::uint64_t SqliteStore::QueueLocked(PendingWrite write) {
    queue_.push_back(std::move(write));
    if (writerWaiting_) work_.notify_one();  // a busy writer takes the queue when it is done
    // The new sequence number, by which WhenCommitted and the writer tell what is settled.
    return ++queued_;
}

void SqliteStore::WhenCommitted(std::function<void(bool)> then) {
    {
        std::lock_guard lock(mutex_);
        // Waits for everything queued so far, by any request: with 7 queued and 5 settled, the
        // callback runs once a batch reaches 7.
        if (committed_ < queued_) {
            waiting_.emplace_back(queued_, std::move(then));
            return;
        }
    }
    // Called after the lock is released, since the callback may use the store and the mutex cannot
    // be taken twice.
    then(true);  // nothing pending
}

void SqliteStore::WriteLoop() {
    std::vector<PendingWrite> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        writerWaiting_ = true;
        // The queue is tested before sleeping, so writes added during a commit are picked up
        // although nobody was notified.
        work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        writerWaiting_ = false;
        if (queue_.empty()) return;  // stopping, and everything is written
        // Takes all gathered writes at once, so the busier the store is, the more rows share a
        // commit. Writes that arrive meanwhile form the next batch.
        batch.swap(queue_);
        // Read under the same lock as the swap, so it is the number of the last write in this
        // batch.
        const std::uint64_t last = queued_;
        const std::int64_t keepMs = keepMs_;
        // Requests go on using the memory while the file is written.
        lock.unlock();
        const bool ok = Commit(batch);
        if (keepMs > 0) ForgetOldRows(batch.back().ms, keepMs);
        batch.clear();
        lock.lock();
        if (!ok) {
            // The memory may hold what the file does not: read it again.
            users_.clear();
            userByDevice_.clear();
            lastGrants_.clear();
        }
        // Moves on after a failed batch too: settled means decided, and the callbacks learn from
        // `ok` how their batch ended.
        committed_ = last;
        std::vector<std::function<void(bool)>> settled;
        while (!waiting_.empty() && waiting_.front().first <= last) {
            settled.push_back(std::move(waiting_.front().second));
            waiting_.pop_front();
        }
        // The callbacks run unlocked for the same reason as in WhenCommitted.
        lock.unlock();
        for (auto& then : settled) then(ok);
        lock.lock();
    }
}

void SqliteStore::ForgetOldRows(std::int64_t nowMs, std::int64_t keepMs) {
    if (nowMs - lastPurgeMs_ < kPurgeEveryMs) return;
    lastPurgeMs_ = nowMs;
    auto lastRow = [](SqliteStatement& statement) {
        StatementUse use(statement);
        return use->Step() == SQLITE_ROW ? use->ColumnInt(0) : 0;
    };
    // Taken after the commit, so the marks cover the batch just written. The first mark after a
    // start also covers rows from earlier runs, because it uses the highest row number in each
    // table.
    marks_.push_back({nowMs, lastRow(lastNonceRow_), lastRow(lastSignatureRow_)});
    std::optional<LogMark> old;
    // Only the newest expired mark is needed, as its row numbers include those before it. With
    // keepMs 600000, a mark from 60000 that noted row 500 lets rows up to 500 go once the time
    // passes 660000.
    while (!marks_.empty() && marks_.front().ms < nowMs - keepMs) {
        old = marks_.front();
        marks_.pop_front();
    }
    if (!old) return;
    for (const auto& [purge, row] :
         {std::pair{&purgeNonces_, old->nonceRow}, std::pair{&purgeSignatures_, old->signatureRow}}) {
        StatementUse use(*purge);
        use->Bind(1, row);
        // A failed delete is only logged; the next expired mark has higher row numbers and covers
        // the same rows.
        if (use->Step() != SQLITE_DONE)
            base::DebugLog("pzm_server: old replay rows not removed: " + writer_->LastError());
    }
}

void SqliteStore::CheckpointLoop() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, kCheckpointEvery, [&] { return stopping_; })) {
        // The copy runs without the mutex, so slow disk work holds up no request. PASSIVE copies
        // what it can without waiting for readers or the writer.
        lock.unlock();
        std::string error;
        if (!checkpointer_->Execute("PRAGMA wal_checkpoint(PASSIVE)", error))
            base::DebugLog("pzm_server: checkpoint failed: " + error);
        lock.lock();
    }
}

// Writes the batch as one transaction: all rows are stored or none, and one failing row gives up
// the rest.
bool SqliteStore::Commit(const std::vector<PendingWrite>& batch) {
    std::string error;
    if (!writer_->Execute("BEGIN IMMEDIATE", error)) {
        base::DebugLog("pzm_server: cannot start a write: " + error);
        return false;
    }
    bool ok = true;
    for (const PendingWrite& write : batch) {
        SqliteStatement* statement = nullptr;
        switch (write.kind) {
            case PendingWrite::Kind::User:
                statement = &insertUser_;
                // The nickname is worked out from the id again, as RegisterDevice did, because the
                // pending write does not carry it. The two agree as long as NicknameFor depends on
                // the id alone.
                statement->Bind(1, write.id)
                    .Bind(2, write.text)
                    .Bind(3, NicknameFor(write.id))
                    .Bind(4, write.rewardLimit)
                    .Bind(5, write.interstitialLimit)
                    .Bind(6, write.ms);
                break;
            case PendingWrite::Kind::Grant:
                statement = &saveGrant_;
                statement->Bind(1, write.id).Bind(2, write.type).Bind(3, write.ms);
                break;
            case PendingWrite::Kind::View:
                statement = &insertView_;
                statement->Bind(1, write.id).Bind(2, write.type).Bind(3, write.text).Bind(4, write.ms);
                break;
            case PendingWrite::Kind::Nonce:
            case PendingWrite::Kind::Signature:
                statement = write.kind == PendingWrite::Kind::Nonce ? &insertNonce_ : &insertSignature_;
                statement->Bind(1, write.text).Bind(2, write.ms);
                break;
        }
        // Resets the statement before the next row, which may need the same one with new values.
        StatementUse use(*statement);
        if (use->Step() != SQLITE_DONE) {
            base::DebugLog("pzm_server: a write failed: " + writer_->LastError());
            ok = false;
            break;
        }
    }
    if (ok && writer_->Execute("COMMIT", error)) return true;
    // With `ok` still true it was COMMIT that failed and `error` says why; otherwise a row failed
    // and the connection has the reason, read before ROLLBACK can replace it.
    base::DebugLog("pzm_server: a batch of writes was not committed: " + (ok ? error : writer_->LastError()));
    // Ends the open transaction; without this the next BEGIN would be refused.
    writer_->Execute("ROLLBACK", error);
    return false;
}
}  // namespace

// The order matters. Opening the writer creates a missing file, which the lock needs; the lock
// comes before the schema work, so a second server changes nothing; and the tables must exist
// before Prepare compiles statements against them.
std::unique_ptr<GameStore> OpenSqliteStore(const std::filesystem::path& file, std::string& error) {
    auto writer = SqliteDb::Open(file, error);
    if (!writer) return nullptr;
    auto lock = std::make_unique<OwnerLock>(file);
    if (!lock->Held()) {
        error = "another server has this file open (several servers share a PostgreSQL database instead)";
        return nullptr;
    }
    if (!writer->Execute(kPragmas, error) || !Migrate(*writer, error)) return nullptr;
    auto reader = SqliteDb::Open(file, error);
    auto checkpointer = SqliteDb::Open(file, error);
    if (!reader || !checkpointer) return nullptr;
    auto store = std::make_unique<SqliteStore>(std::move(lock), std::move(reader), std::move(writer),
                                               std::move(checkpointer));
    if (!store->Prepare(error)) return nullptr;
    return store;
}

}  // namespace server
