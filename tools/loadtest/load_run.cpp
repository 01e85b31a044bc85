/*
 * Each client thread registers its own players, then waits at a latch until all threads have
 * finished registering. After that it keeps one signed request in flight per player, drawing a
 * ticket from a shared counter for each, until the time or the tickets run out. Results gather in
 * a report local to the thread and are merged under a mutex at the end, so the threads do not
 * contend for a lock while being timed.
 */
#include "tools/loadtest/load_run.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

#include "net/address_policy.h"
#include "net/http_transport.h"
#include "net/server_answer.h"

namespace loadtest {
namespace {
using Clock = std::chrono::steady_clock;

struct Player {
    std::string userId;
    std::int64_t lastTimestamp = 0;

    // Now, or a millisecond after this player's last request if that is later.
    std::string NextTimestamp() {
        // With the last stamp at 1000, a clock at 1000 gives 1001 and a clock at 1005 gives 1005.
        // The stamps rise strictly even if the clock stands still or steps back.
        lastTimestamp = std::max(lastTimestamp + 1, net::TimestampMs());
        return std::to_string(lastTimestamp);
    }
};

// Runs `transport` until nothing is in flight or `deadline` passes.
void Drain(net::HttpTransport& transport, Clock::time_point deadline) {
    // Waits in slices of at most 50 ms so that the deadline is checked even when nothing arrives.
    // Requests may still be in flight on return.
    while (transport.InFlight() > 0 && Clock::now() < deadline) {
        transport.WaitForActivity(std::chrono::milliseconds(50));
        transport.Poll();
    }
}

// Sends all registrations at once and gives them 15 seconds together. A refusal, a malformed
// answer and a timeout look alike afterwards: the player has no userId, and error is set.
std::vector<Player> Register(const std::string& apiBase, const net::SigningKeys& keys, int count,
                             net::HttpTransport& transport, std::string& error) {
    // Sized once and not grown, because the callbacks hold references to the elements.
    std::vector<Player> players(static_cast<std::size_t>(count));
    for (auto& player : players) {
        const net::FormFields fields = {{"appid", "2"},
                                        {"deviceid", "loadtest-" + net::NewNonce()},
                                        {"timestamp", std::to_string(net::TimestampMs())}};
        transport.Send(net::BuildSignedPost(net::JoinUrl(apiBase, "appuser"), fields, keys),
                       [&player](const net::HttpResult& result) {
                           const auto table = net::TableFromResult(result);
                           if (table && table->contains("response.userid"))
                               player.userId = table->at("response.userid");
                       });
    }
    Drain(transport, Clock::now() + std::chrono::seconds(15));
    for (const auto& player : players)
        if (player.userId.empty()) error = "registration failed";
    return players;
}

struct Shared {
    const LoadPlan& plan;
    // Built for the thread count plus one; with any other count the waits would not match the
    // arrivals.
    std::latch registered;                 // every thread, and the one that times the run
    std::atomic<std::int64_t> tickets{0};  // requests handed out so far
    std::mutex mutex;
    LoadReport total;
    std::string error;
};

void RunThread(Shared& shared, const std::string& apiBase) {
    const LoadPlan& plan = shared.plan;
    net::HttpTransport transport;
    std::string error;
    std::vector<Player> players = Register(apiBase, plan.keys, plan.concurrency, transport, error);
    // Reached after a failed registration too; leaving earlier would keep the other threads and
    // the timing one waiting forever.
    shared.registered.arrive_and_wait();
    LoadReport report;
    if (error.empty()) {
        const std::string url = net::JoinUrl(apiBase, "adstatus");
        std::vector<bool> busy(players.size(), false);
        // Taken after the latch, so time spent registering does not shorten the load.
        const auto deadline = Clock::now() + plan.timeLimit;
        while (Clock::now() < deadline) {
            for (std::size_t slot = 0; slot < players.size(); ++slot) {
                // The busy test comes first so that an occupied slot uses up no ticket. For 20000
                // requests, tickets 0 to 19999 are sent; the counter may climb further without
                // effect.
                if (busy[slot] || shared.tickets.fetch_add(1) >= plan.requests) continue;
                Player& player = players[slot];
                const net::FormFields fields = {{"appid", "2"},
                                                {"userid", player.userId},
                                                {"adstype", "1"},
                                                {"timestamp", player.NextTimestamp()}};
                // Set before Send, so that a callback running at once could not have its false
                // overwritten.
                busy[slot] = true;
                ++report.sent;
                transport.Send(net::BuildSignedPost(url, fields, plan.keys),
                               [&report, &busy, slot](const net::HttpResult& result) {
                                   busy[slot] = false;
                                   const auto table = net::TableFromResult(result);
                                   if (table && table->contains("response.showads")) {
                                       ++report.answered;
                                       if (table->at("response.showads") == "1") ++report.granted;
                                   } else if (report.errors++ == 0) {
                                       report.firstError = std::to_string(result.status) + " " + result.body;
                                   }
                               });
            }
            // With tickets left, the idle slots would just have sent, so nothing in flight means
            // there is no more to do before the deadline.
            if (transport.InFlight() == 0) break;
            transport.WaitForActivity(std::chrono::milliseconds(5));
            transport.Poll();
        }
    }
    // Requests still running at the time limit are neither answers nor errors.
    report.unfinished = report.sent - report.answered - report.errors;
    std::lock_guard lock(shared.mutex);
    // Threads that did register still run their load; the caller learns of the failure once all
    // have ended.
    if (!error.empty()) shared.error = error;
    shared.total.sent += report.sent;
    shared.total.answered += report.answered;
    shared.total.errors += report.errors;
    shared.total.unfinished += report.unfinished;
    shared.total.granted += report.granted;
    if (shared.total.firstError.empty()) shared.total.firstError = report.firstError;
}
}  // namespace

// plan.apiBases must not be empty, as its size is the divisor that spreads the threads. A thread
// count below one is raised to one.
LoadReport RunAdStatusLoad(const LoadPlan& plan, std::string& error) {
    const int count = std::max(1, plan.threads);
    Shared shared{plan, std::latch(count + 1), {}, {}, {}, {}};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        const std::string& base = plan.apiBases[static_cast<std::size_t>(i) % plan.apiBases.size()];
        // Both references outlive the thread: shared lives until after the joins, and base is an
        // element of the caller's plan.
        threads.emplace_back([&shared, &base] { RunThread(shared, base); });
    }
    shared.registered.arrive_and_wait();
    // The clock runs from the end of the last registration until the last thread is joined, so the
    // rate also covers the final merging.
    const auto start = Clock::now();
    for (auto& thread : threads) thread.join();
    shared.total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    error = shared.error;
    return shared.total;
}

}  // namespace loadtest
