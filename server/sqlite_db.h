#pragma once
// Thin RAII over SQLite: one connection, prepared statements with bound
// parameters only (no SQL is ever built from request data).

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    // Binds parameters 1..n in order; text is copied by SQLite.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;

    // Ready for the next use: rows dropped, bindings cleared.
    void Reset();

    explicit operator bool() const { return statement_ != nullptr; }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// Resets a statement when a scope ends, whatever path it takes.
class StatementUse {
public:
    explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    SqliteStatement* operator->() { return &statement_; }
    SqliteStatement& operator*() { return statement_; }

private:
    SqliteStatement& statement_;
};

class SqliteDb {
public:
    // Opens (creating if needed) the file; nullptr and `error` on failure.
    static std::unique_ptr<SqliteDb> Open(const std::filesystem::path& file, std::string& error);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs fixed schema and pragma text (never request data).
    bool Execute(const char* sql, std::string& error);
    SqliteStatement Prepare(const char* sql, std::string& error);
    std::int64_t LastInsertId() const;
    int Changes() const;  // rows changed by the last statement
    std::string LastError() const;

private:
    explicit SqliteDb(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace server
