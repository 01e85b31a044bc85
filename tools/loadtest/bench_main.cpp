// pzm_server_bench: requests per second of signed "adstatus" on loopback, for
// pzm_server on each store with one and two instances, against the matched
// hello-world (pzm_hello_server: the same HTTP front and limits, no checks,
// no store) in the same run. Each server instance is pinned to its own cores
// and the load tool to the cores left over, so the ratio prices what the
// server does per request rather than who got the machine.
//
//   pzm_server_bench [--seconds S] [--threads T] [--concurrency C] [--server-cores N]
//                    [--only sqlite|postgresql] [--record FILE]
//
// PostgreSQL runs are skipped (and said to be) when no PostgreSQL is installed.

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/net_settings.h"
#include "server/postgres_cluster.h"
#include "server/server_process.h"
#include "tools/loadtest/load_run.h"

namespace {
struct Args {
    int seconds = 10;
    int threads = 8;
    int concurrency = 8;
    int serverCores = 2;
    std::string record;
    std::string only;  // "sqlite" or "postgresql": that store alone
};

// Reads flag and value in pairs, so a last flag without its value fails. Text that is no number
// reads as 0 and is raised to the lower limit: "--seconds abc" runs for one second. On false, args
// may already hold the flags read before the bad one.
bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--seconds")
            args.seconds = std::clamp(std::atoi(value.c_str()), 1, 120);
        else if (flag == "--threads")
            args.threads = std::clamp(std::atoi(value.c_str()), 1, 64);
        else if (flag == "--concurrency")
            args.concurrency = std::clamp(std::atoi(value.c_str()), 1, 256);
        else if (flag == "--server-cores")
            args.serverCores = std::clamp(std::atoi(value.c_str()), 1, 32);
        else if (flag == "--record")
            args.record = value;
        else if (flag == "--only")
            args.only = value;
        else
            return false;
    }
    return true;
}

// Lists the cores this process may run on, not those of the machine, so the numbers can have gaps
// under an outer restriction.
std::vector<int> OurCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}

// Here from and count are positions in cores, not core numbers: with cores 0, 2, 4, 6, from 2 and
// count 2 give "4,6". A range past the end is cut short, down to an empty string.
std::string CoreList(const std::vector<int>& cores, std::size_t from, std::size_t count) {
    std::string list;
    for (std::size_t i = from; i < from + count && i < cores.size(); ++i) {
        if (!list.empty()) list += ',';
        list += std::to_string(cores[i]);
    }
    return list;
}

// Where each server instance runs and where the load tool runs.
struct Layout {
    // An empty string means that the instance is not pinned.
    std::vector<std::string> serverCores;  // per instance
    std::string clientCores;
};

// Hands out cores from the front: instance 0, instance 1, then the load tool. With cores 0 to 7
// and two per server that is "0,1", "2,3" and "4,5,6,7". At least two must be left for the load
// tool, so two per server needs six cores, and with five nobody is pinned.
Layout Plan(int serverCores) {
    const std::vector<int> cores = OurCores();
    Layout layout;
    const auto each = static_cast<std::size_t>(serverCores);
    for (std::size_t instance = 0; instance < 2; ++instance)
        layout.serverCores.push_back(CoreList(cores, instance * each, each));
    // With too few cores for that, everyone shares what there is.
    if (cores.size() < 2 * each + 2) {
        // Two entries stay even without pinning, because Run looks one up for each instance.
        layout.serverCores.assign(2, "");
        layout.clientCores = "";
    } else {
        // The count overshoots what is left; CoreList stops at the last core.
        layout.clientCores = CoreList(cores, 2 * each, cores.size());
    }
    return layout;
}

// Must run before the client threads start, since they inherit the mask of the thread that creates
// them. Child processes inherit it too, so a server reaches its own cores only through its taskset
// prefix.
void PinThisProcess(const std::string& list) {
    if (list.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t start = 0;
    while (start < list.size()) {
        // After the last comma find returns npos, which min turns into the end of the list. The
        // last number is then read in full, and start lands past the end and stops the loop.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        CPU_SET(std::atoi(list.substr(start, comma - start).c_str()), &set);
        start = comma + 1;
    }
    sched_setaffinity(0, sizeof(set), &set);
}

// With a problem set, perSecond stays 0, which also keeps the row's ratio from being computed.
struct Measure {
    double perSecond = 0;
    std::string problem;  // why there is no figure
};

// Starts `instances` servers, loads them for the plan's time, stops them.
Measure Run(const std::filesystem::path& binary, const std::vector<std::string>& databases,
            const Layout& layout, const Args& args, const std::filesystem::path& scratch) {
    // Owning the processes here ties them to this call, including the early returns with an error,
    // so the next run does not compete with servers left over from this one.
    std::vector<std::unique_ptr<server::ServerProcess>> servers;
    loadtest::LoadPlan plan;
    plan.keys = net::DefaultNetSettings().keys;
    // Far more than can be answered in the longest allowed run of 120 s, so the time limit ends
    // the run and not the request count.
    plan.requests = 1'000'000'000;
    plan.timeLimit = std::chrono::seconds(args.seconds);
    plan.threads = args.threads;
    plan.concurrency = args.concurrency;
    // One server starts per entry, so the number of databases is the number of instances. The same
    // location may appear twice when the instances share a database.
    for (std::size_t i = 0; i < databases.size(); ++i) {
        server::ServerLaunch launch;
        launch.binary = binary;
        launch.database = databases[i];
        if (!layout.serverCores[i].empty())
            launch.runUnder = {"/usr/bin/taskset", "-c", layout.serverCores[i]};
        launch.logFile = scratch / ("server-" + std::to_string(i) + ".log");
        std::string error;
        auto process = server::ServerProcess::Start(launch, error);
        if (!process) return {0, error};
        // Client threads take these addresses in turn: eight threads on two instances put four on
        // each.
        plan.apiBases.push_back(process->ApiBase());
        servers.push_back(std::move(process));
    }
    std::string error;
    const loadtest::LoadReport report = loadtest::RunAdStatusLoad(plan, error);
    if (!error.empty()) return {0, error};
    // One wrong or failed answer voids the whole figure, while requests unfinished at the time
    // limit do not.
    if (report.errors > 0) return {0, std::to_string(report.errors) + " errors, first: " + report.firstError};
    return {report.RequestsPerSecond(), {}};
}

// A problem takes the place of the number, so the table itself says why a figure is missing.
std::string Figure(const Measure& measure) {
    if (!measure.problem.empty()) return "— (" + measure.problem + ")";
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f", measure.perSecond);
    return text;
}
}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::fputs(
            "usage: pzm_server_bench [--seconds S] [--threads T] [--concurrency C] [--server-cores N] "
            "[--record FILE]\n",
            stderr);
        return 2;
    }
    // The layout has to be worked out before pinning: OurCores reads this process's own mask and
    // would afterwards see the client cores alone.
    const Layout layout = Plan(args.serverCores);
    PinThisProcess(layout.clientCores);
    // A writable array, because mkdtemp puts the folder's real name over the X characters.
    char folderTemplate[] = "/tmp/pzm-server-bench-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;
    const std::filesystem::path scratch = folderTemplate;

    std::string clusterError;
    // A failed start does not end the program. The pointer stays null, the SQLite rows still run,
    // and clusterError becomes the reason shown in the PostgreSQL rows.
    const auto cluster = server::PostgresCluster::Start(clusterError);
    const std::filesystem::path ours = PZM_SERVER_BINARY;
    const std::filesystem::path hello = PZM_HELLO_SERVER_BINARY;

    std::vector<std::string> lines;
    bool failed = false;
    for (const bool postgres : {false, true}) {
        if (!args.only.empty() && args.only != (postgres ? "postgresql" : "sqlite")) continue;
        for (const std::size_t instances : {std::size_t{1}, std::size_t{2}}) {
            std::vector<std::string> databases;
            // A problem known here skips both the creation of databases and the two runs, and ends
            // up in both figures of the row.
            std::string problem = postgres && !cluster ? clusterError : "";
            for (std::size_t i = 0; i < instances && problem.empty(); ++i) {
                if (!postgres) {
                    // One file each: a SQLite file belongs to one server, nothing is shared.
                    databases.push_back(
                        (scratch / ("bench-" + std::to_string(instances) + "-" + std::to_string(i) + ".db"))
                            .string());
                } else if (databases.empty()) {
                    // If this fails it sets problem, which ends the loop through its condition.
                    databases.push_back(cluster->CreateDatabase(problem));
                } else {
                    databases.push_back(databases.front());  // both on one database
                }
            }
            // The yardstick and the real server run one after the other on the same cores and
            // database locations, so neither takes time from the other.
            const Measure base =
                problem.empty() ? Run(hello, databases, layout, args, scratch) : Measure{0, problem};
            const Measure mine =
                problem.empty() ? Run(ours, databases, layout, args, scratch) : Measure{0, problem};
            // A row lacking either figure makes the exit status 1, also when the cause is that
            // PostgreSQL could not start. Later rows are still measured.
            failed = failed || !mine.problem.empty() || !base.problem.empty();
            char ratio[32] = "—";
            // Both figures must be above zero, which also avoids a division by zero; otherwise the
            // dash stays. 30000 against a yardstick of 60000 prints "0.50x".
            if (base.perSecond > 0 && mine.perSecond > 0)
                std::snprintf(ratio, sizeof(ratio), "%.2fx", mine.perSecond / base.perSecond);
            const std::string store = postgres ? "PostgreSQL, one database" : "SQLite, a file each";
            const std::string line = "| " + store + " | " + std::to_string(instances) + " | " + Figure(mine) +
                                     " | " + Figure(base) + " | " + ratio + " |";
            std::printf("%s\n", line.c_str());
            // Each row takes several runs, so it is flushed at once to show up even when the
            // output goes to a pipe.
            std::fflush(stdout);
            lines.push_back(line);
        }
    }
    // Waits until the last run is over, as the SQLite files and server logs lie in this folder.
    std::filesystem::remove_all(scratch);

    if (!args.record.empty()) {
        // Opening the file this way replaces an earlier record instead of adding to it.
        std::ofstream out(args.record);
        const std::time_t now = std::time(nullptr);
        char date[16];
        // The date is in UTC and needs ten characters and the closing null, which fit in 16.
        std::strftime(date, sizeof(date), "%Y-%m-%d", std::gmtime(&now));
        out << "# Game server throughput\n\n"
            << "Written by `scripts/server-bench.sh` on " << date
            << ": signed \"adstatus\" requests per second on\n"
            << "loopback for " << args.seconds << " s each, " << args.threads << " client threads with "
            << args.concurrency << " kept-alive requests in flight each.\n"
            << "Each server instance is pinned to " << args.serverCores << " cores of its own"
            << (layout.clientCores.empty() ? " (too few cores here: everything shared them)" : "")
            << ",\nthe load tool to the cores left over. The hello-world (`pzm_hello_server`) is the same\n"
            << "HTTP front with the same limits and threads, answering at once with no checks and no\n"
            << "store. The PostgreSQL cluster is the benchmark's own (fsync off) and not pinned. A row of\n"
            << "two instances spreads the client threads over both. On a shared machine the figures move\n"
            << "from run to run; the two of a row are taken one after the other.\n\n"
            << "| store | instances | pzm_server req/s | hello-world req/s | ratio "
               "|\n|---|---|---|---|---|\n";
        for (const auto& line : lines) out << line << "\n";
    }
    return failed ? 1 : 0;
}
