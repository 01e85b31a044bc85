#pragma once
// A real pzm_server for one test: its own database in a fresh temporary
// folder, a free loopback port, stopped and removed when the object goes.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/server_process.h"

namespace net::testing {

class TestServer {
public:
    // Starts the server; on failure Running() is false and Error() says why.
    // `database` is what --db gets: empty for a SQLite file of its own, or
    // a PostgreSQL URI (see PostgresDatabase), which several may share.
    explicit TestServer(std::vector<std::string> extraArgs = {}, std::string database = {},
                        std::vector<std::string> runUnder = {});
    ~TestServer();

    bool Running() const { return process_ != nullptr; }
    const std::string& Error() const { return error_; }
    int Port() const { return process_->Port(); }
    std::string ApiBase() const { return process_->ApiBase(); }
    std::string Url(const std::string& endpoint) const { return ApiBase() + endpoint; }
    std::string SiteBase() const { return process_->SiteBase(); }
    const std::string& Database() const { return database_; }
    // Everything the server wrote to its standard error so far.
    std::string Log() const;

    // Stops and starts again on the same database (a new port).
    bool Restart();
    // Stops for good; the exit status.
    int Stop();
    // Ends the process with SIGKILL, as a crash would.
    void Kill();

private:
    std::filesystem::path folder_;
    std::string database_;
    std::filesystem::path log_;
    std::vector<std::string> extraArgs_;
    std::vector<std::string> runUnder_;
    std::unique_ptr<server::ServerProcess> process_;
    std::string error_;
};

// A fresh database on a PostgreSQL cluster started once for this test
// process (and stopped when it ends); empty with `why` when PostgreSQL
// cannot be had here.
std::string PostgresDatabase(std::string& why);
// Restarts that cluster (false if there is none or it did not come back).
bool RestartPostgres();

// The rows of a query against --db's store (a SQLite file or a PostgreSQL
// URI), each column as text.
std::vector<std::vector<std::string>> QueryRows(const std::string& database, const std::string& sql);

// A temporary folder removed with its content at the end of its scope.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace net::testing
