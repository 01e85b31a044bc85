/*
 * Runs the real server binary for tests and looks into its database afterwards. A TestServer owns
 * a temporary folder with the log and, unless told otherwise, a SQLite file; Restart reuses them,
 * so data outlives the process. PostgreSQL tests share one cluster and take a database name from
 * it to pass to the server. QueryRows reads either kind of database by the form of its location.
 */
#include "tests/net/support/test_server.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "server/game_store.h"
#include "server/postgres_cluster.h"

namespace net::testing {
namespace {
// The process id keeps parallel test programs apart and the counter keeps folders within one
// apart, as in pzm-test-4711-0 and pzm-test-4711-1. Ids get reused, so a leftover folder of the
// same name is removed first.
std::filesystem::path NewTempFolder() {
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("pzm-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
}  // namespace

TempFolder::TempFolder() : path_(NewTempFolder()) {}

TempFolder::~TempFolder() {
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The database and log paths are built from folder_, so folder_ has to be declared before them in
// the class.
TestServer::TestServer(std::vector<std::string> extraArgs, std::string database,
                       std::vector<std::string> runUnder)
    : folder_(NewTempFolder()),
      database_(database.empty() ? (folder_ / "server.db").string() : std::move(database)),
      log_(folder_ / "server.log"),
      extraArgs_(std::move(extraArgs)),
      runUnder_(std::move(runUnder)) {
    Restart();
}

TestServer::~TestServer() {
    // The process goes first, because its log and perhaps its database lie in the folder removed
    // next.
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool TestServer::Restart() {
    // The old process must be gone before the new one opens the same database.
    process_.reset();
    server::ServerLaunch launch;
    launch.binary = PZM_SERVER_BINARY;
    launch.database = database_;
    launch.extraArgs = extraArgs_;
    launch.runUnder = runUnder_;
    launch.logFile = log_;
    process_ = server::ServerProcess::Start(launch, error_);
    return Running();
}

std::string TestServer::Log() const {
    std::ifstream in(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void TestServer::Kill() {
    if (process_) process_->Kill();
    // With the handle dropped, a later Stop returns -1.
    process_.reset();
}

namespace {
// The cluster starts on the first call and is kept for the whole run. A failed start is not
// repeated; later calls report the same reason.
server::PostgresCluster* SharedCluster(std::string& why) {
    static std::string startError;
    static const std::unique_ptr<server::PostgresCluster> cluster =
        server::PostgresCluster::Start(startError);
    if (!cluster) why = startError;
    return cluster.get();
}
}  // namespace

// Without a cluster the result is empty and why is set. Check it before making a TestServer, which
// takes an empty name as a request for SQLite.
std::string PostgresDatabase(std::string& why) {
    server::PostgresCluster* cluster = SharedCluster(why);
    return cluster ? cluster->CreateDatabase(why) : std::string();
}

bool RestartPostgres() {
    std::string why;
    server::PostgresCluster* cluster = SharedCluster(why);
    return cluster && cluster->Restart();
}

// Values come back as text, with NULL as an empty string. A failed connection or query gives no
// rows, just like a query that matches nothing.
std::vector<std::vector<std::string>> QueryRows(const std::string& database, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    if (server::IsPostgresLocation(database)) {
        PGconn* connection = PQconnectdb(database.c_str());
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            for (int row = 0; row < PQntuples(result); ++row) {
                rows.emplace_back();
                for (int column = 0; column < PQnfields(result); ++column)
                    rows.back().emplace_back(PQgetvalue(result, row, column));
            }
        }
        PQclear(result);
        PQfinish(connection);
        return rows;
    }
    sqlite3* db = nullptr;
    // Read-only, so a wrong path fails instead of creating an empty database.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW) {
                rows.emplace_back();
                for (int column = 0; column < sqlite3_column_count(query); ++column) {
                    const auto* text = sqlite3_column_text(query, column);
                    rows.back().emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                }
            }
        }
        // The statement must be finalized before the close, which SQLite refuses while one is
        // open. If preparing failed, query is null and this does nothing.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return rows;
}

int TestServer::Stop() {
    if (!process_) return -1;
    const int status = process_->Stop();
    process_.reset();
    return status;
}

}  // namespace net::testing
