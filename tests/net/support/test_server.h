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
    explicit TestServer(std::vector<std::string> extraArgs = {});
    ~TestServer();

    bool Running() const { return process_ != nullptr; }
    const std::string& Error() const { return error_; }
    std::string ApiBase() const { return process_->ApiBase(); }
    std::string Url(const std::string& endpoint) const { return ApiBase() + endpoint; }
    const std::filesystem::path& Database() const { return database_; }
    // Everything the server wrote to its standard error so far.
    std::string Log() const;

    // Stops and starts again on the same database (a new port).
    bool Restart();
    // Stops for good; the exit status.
    int Stop();

private:
    std::filesystem::path folder_;
    std::filesystem::path database_;
    std::filesystem::path log_;
    std::vector<std::string> extraArgs_;
    std::unique_ptr<server::ServerProcess> process_;
    std::string error_;
};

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
