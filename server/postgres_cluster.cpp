/*
 * Builds a private PostgreSQL cluster by running its command line tools as child processes, and
 * tears it down again. Start finds the binaries, makes the folder, launches the watcher, then runs
 * initdb and pg_ctl start; each step needs what the one before it left. A failure on the way
 * returns null, and the destructor then cleans up from whichever fields were set so far. The
 * commands that touch the cluster's data carry a user prefix worked out anew from the effective
 * uid. Only CreateDatabase talks to the server itself, through libpq.
 */
#include "server/postgres_cluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace server {
namespace {
// The superuser that initdb creates and the name in the URIs; the two must agree, or no login
// would find its role.
constexpr const char* kUser = "pzm";

std::filesystem::path FindBinaries() {
    // Taken as it stands, without looking for initdb in it; a wrong folder shows only when initdb
    // fails to run.
    if (const char* folder = std::getenv("PZM_PG_BINDIR")) return folder;
    // Holds a path such as /usr/lib/postgresql/15/bin, so its version is the parent's name; as
    // numbers 15 beats 9, as text it would lose. Still empty at the end means nothing was found,
    // which Start reports.
    std::filesystem::path best;
    std::error_code error;
    // With the error code a missing folder gives an empty listing instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const auto bin = entry.path() / "bin";
        if (!std::filesystem::exists(bin / "initdb")) continue;
        // Versions are whole numbers since 10; compare them as numbers.
        if (best.empty() ||
            std::atoi(entry.path().filename().c_str()) > std::atoi(best.parent_path().filename().c_str()))
            best = bin;
    }
    return best;
}

// Who the cluster runs as: ourselves, or "nobody" when we are root.
struct RunAs {
    bool switchUser = false;
    uid_t uid = 0;
    gid_t gid = 0;

    // Goes in front of a command and is empty when no switch is needed. setpriv replaces itself
    // with the command, so the pid and exit status the caller sees are the command's own; "--"
    // keeps the command's options from being read as setpriv's.
    std::vector<std::string> Prefix() const {
        if (!switchUser) return {};
        return {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                "--clear-groups", "--"};
    }
};

RunAs ClusterUser() {
    RunAs runAs;
    if (geteuid() != 0) return runAs;
    const passwd* nobody = getpwnam("nobody");
    runAs.switchUser = true;
    // Without an account entry for "nobody" the usual Linux number for it is used, so the cluster
    // still does not run as root.
    runAs.uid = nobody ? nobody->pw_uid : 65534;
    runAs.gid = nobody ? nobody->pw_gid : 65534;
    return runAs;
}

// Returns the child's pid, which the caller must wait for, or -1. The command must not be empty
// and must begin with a path, since posix_spawn does not search PATH.
pid_t Spawn(const std::vector<std::string>& command, const std::filesystem::path& log, bool ownSession) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Opened in the child before setpriv switches the user, so with our own rights; appending lets
    // successive commands share one log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // The actions run in the order added: stdout is already the log when stderr becomes a copy of
    // it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A session of its own keeps a Ctrl+C in the terminal from ending the child along with us.
    if (ownSession) posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<std::string> texts = command;
    std::vector<char*> argv;
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// True only for a normal exit with status 0; a command ended by a signal counts as failed.
bool Run(const std::vector<std::string>& command, const std::filesystem::path& log) {
    const pid_t pid = Spawn(command, log, false);
    if (pid < 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
}  // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& error) {
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    cluster->binaries_ = FindBinaries();
    if (cluster->binaries_.empty()) {
        error =
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; Debian package postgresql)";
        return nullptr;
    }
    char folderTemplate[] = "/tmp/pzm-pg-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        error = "cannot make a temporary folder";
        return nullptr;
    }
    // Set only once the folder exists, because the destructor deletes whatever path is here.
    cluster->folder_ = folderTemplate;
    const RunAs runAs = ClusterUser();
    // mkdtemp opens the folder to its owner alone, so without this the other user could not even
    // enter it.
    if (runAs.switchUser && chown(folderTemplate, runAs.uid, runAs.gid) != 0) {
        error = "cannot hand the temporary folder to the cluster's user";
        return nullptr;  // the destructor removes the folder
    }
    const std::string folder = cluster->folder_.string();
    const std::string data = folder + "/data";
    const std::string pgCtl = (cluster->binaries_ / "pg_ctl").string();
    const std::filesystem::path log = cluster->folder_ / "setup.log";

    // The watcher first, so even a failed start leaves nothing behind.
    const std::string stop = [&] {
        std::string line;
        for (const auto& part : Join(runAs.Prefix(), {pgCtl, "-D", data, "-m", "immediate", "stop"}))
            line += part + " ";
        return line;
    }();
    // The shell checks once a second whether our pid still exists, then stops the cluster and
    // deletes the folder. The commands are joined by semicolons, so the folder goes even if there
    // was no running cluster to stop.
    cluster->watcher_ =
        Spawn({"/bin/sh", "-c",
               "while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done; " + stop +
                   " >/dev/null 2>&1; rm -rf " + folder,
               "pzm-pg-watcher"},
              "/dev/null", true);

    const bool made =
        Run(Join(runAs.Prefix(), {(cluster->binaries_ / "initdb").string(), "-D", data, "-U", kUser, "-A",
                                  "trust", "-E", "UTF8", "--locale=C", "--no-sync"}),
            log);
    // Durability settings are the cluster's, not the server's: a test kills
    // the game server, never this database, so nothing here needs fsync.
    const std::string options = "-k " + folder +
                                " -c listen_addresses='' -c fsync=off -c synchronous_commit=off"
                                " -c full_page_writes=off -c max_connections=200";
    // A failed initdb skips the start. "-w" makes pg_ctl wait, at most 60 seconds, until the
    // server accepts connections, so callers can connect as soon as Start returns.
    cluster->running_ = made && Run(Join(runAs.Prefix(), {pgCtl, "-D", data, "-l", folder + "/server.log",
                                                          "-o", options, "-w", "-t", "60", "start"}),
                                    log);
    if (!cluster->running_) {
        error = "the PostgreSQL cluster did not start; see " + log.string();
        return nullptr;
    }
    return cluster;
}

// "fast" ends open sessions and rolls back their transactions instead of waiting for them. pg_ctl
// restart reuses the options of the first start, so the socket folder and the URIs stay the same.
bool PostgresCluster::Restart() {
    const RunAs runAs = ClusterUser();
    return Run(Join(runAs.Prefix(), {(binaries_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m",
                                     "fast", "-w", "-t", "60", "restart"}),
               folder_ / "setup.log");
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        const RunAs runAs = ClusterUser();
        (void)Run(Join(runAs.Prefix(), {(binaries_ / "pg_ctl").string(), "-D", (folder_ / "data").string(),
                                        "-m", "fast", "-w", "stop"}),
                  "/dev/null");
    }
    // The watcher goes after the cluster has stopped, so it still covers a crash during the stop.
    // The test matters: kill with -1 would signal every process we are allowed to signal.
    if (watcher_ > 0) {
        kill(watcher_, SIGKILL);
        waitpid(watcher_, nullptr, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresCluster::UriFor(const std::string& database) const {
    return "postgresql://" + std::string(kUser) + "@/" + database + "?host=" + folder_.string();
}

std::string PostgresCluster::CreateDatabase(std::string& error) {
    // Process 4321 makes pzm_4321_0, then pzm_4321_1; a failed attempt uses up its number too. The
    // counter has no lock, so calls must not overlap. The name needs no quoting in the SQL below.
    const std::string name = "pzm_" + std::to_string(getpid()) + "_" + std::to_string(databases_++);
    PGconn* connection = PQconnectdb(AdminUri().c_str());
    bool created = false;
    if (PQstatus(connection) == CONNECTION_OK) {
        PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
        created = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    // Read before PQfinish, which frees the message along with the connection.
    if (!created) error = PQerrorMessage(connection);
    PQfinish(connection);
    return created ? UriFor(name) : std::string();
}

}  // namespace server
