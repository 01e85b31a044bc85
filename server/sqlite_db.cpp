/*
 * Wraps one SQLite connection and its prepared statements in owning C++ objects. Open yields the
 * connection, Prepare makes statements from it, and a statement is bound, stepped, read by column
 * and then reset for reuse.
 */
#include "server/sqlite_db.h"

namespace server {

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_.get(), index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may die before Step.
    sqlite3_bind_text(statement_.get(), index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

int SqliteStatement::Step() {
    return sqlite3_step(statement_.get());
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text call comes first because it may convert the value; the byte count then fits the
    // UTF-8 form. SQL NULL becomes an empty string.
    const auto* text = sqlite3_column_text(statement_.get(), column);
    const int bytes = sqlite3_column_bytes(statement_.get(), column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

void SqliteStatement::Reset() {
    // sqlite3_reset keeps bound values, so they are cleared separately.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

std::unique_ptr<SqliteDb> SqliteDb::Open(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out the connection's lock: two threads must not use it at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle; its message is copied before the close frees it.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // A locked database is retried for up to 2 seconds before SQLITE_BUSY comes back.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<SqliteDb>(new SqliteDb(db));
}

SqliteDb::~SqliteDb() {
    // sqlite3_close refuses while statements are unfinalized, so they must be destroyed before the
    // SqliteDb.
    sqlite3_close(db_);
}

bool SqliteDb::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : "unknown error";
    sqlite3_free(message);
    return false;
}

SqliteStatement SqliteDb::Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    // The length -1 means the SQL is read up to its terminating zero.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return SqliteStatement();
    }
    return SqliteStatement(statement);
}

std::int64_t SqliteDb::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::Changes() const {
    return sqlite3_changes(db_);
}

std::string SqliteDb::LastError() const {
    return sqlite3_errmsg(db_);
}

}  // namespace server
