/*
 * Gives each test a private folder and, for TestServer, a server process whose database and log
 * live in it. The constructor goes through Restart(), so first start and restart share one path. A
 * failed start leaves process_ null and the reason in error_.
 */
#include "tests/net/support/test_server.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace net::testing {
namespace {
std::filesystem::path NewTempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running together, the counter separates folders
    // within one. Leftovers from an earlier process with the same id are removed next.
    auto path = std::filesystem::temp_directory_path() /
                ("pzm-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}
}  // namespace

TempFolder::TempFolder() : path_(NewTempFolder()) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestServer::TestServer(std::vector<std::string> extraArgs)
    : folder_(NewTempFolder()),
      database_(folder_ / "server.db"),
      log_(folder_ / "server.log"),
      extraArgs_(std::move(extraArgs)) {
    Restart();
}

TestServer::~TestServer() {
    // The server goes first, so it is not using its database when the folder is deleted.
    process_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool TestServer::Restart() {
    // The old process must release the database before a new one opens it.
    process_.reset();
    server::ServerLaunch launch;
    launch.binary = PZM_SERVER_BINARY;
    launch.database = database_;
    launch.extraArgs = extraArgs_;
    launch.logFile = log_;
    process_ = server::ServerProcess::Start(launch, error_);
    return Running();
}

std::string TestServer::Log() const {
    std::ifstream in(log_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int TestServer::Stop() {
    // -1 means there was no process to stop.
    if (!process_) return -1;
    const int status = process_->Stop();
    process_.reset();
    return status;
}

}  // namespace net::testing
