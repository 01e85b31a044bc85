#pragma once
// A throw-away PostgreSQL server for tests and benchmarks: Debian's initdb
// and pg_ctl make a cluster in a fresh temporary folder that listens only on
// a socket in that folder (no TCP port, so nothing else on the machine can
// reach it or clash with it). PostgreSQL refuses to run as root, so when we
// are root the cluster runs as "nobody" and owns its folder.
//
// The cluster stops and its folder goes when the object does. A watcher
// process does the same if this process ends without that (a crash, a kill),
// so no server is left behind however a test ends.
//
// The binaries are looked for in PZM_PG_BINDIR, else the newest
// /usr/lib/postgresql/<version>/bin.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace server {

class PostgresCluster {
public:
    // The running cluster, or nullptr with `error` (also when PostgreSQL is
    // not installed: say so rather than fail where it is optional).
    static std::unique_ptr<PostgresCluster> Start(std::string& error);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new empty database; its connection URI, or empty with `error`.
    std::string CreateDatabase(std::string& error);

    // Stops and starts the cluster again, closing every connection to it.
    bool Restart();

    // The URI of the database "postgres", for looking around.
    std::string AdminUri() const { return UriFor("postgres"); }
    std::string UriFor(const std::string& database) const;

private:
    PostgresCluster() = default;
    std::filesystem::path folder_;
    std::filesystem::path binaries_;
    pid_t watcher_ = -1;
    int databases_ = 0;
    bool running_ = false;
};

}  // namespace server
