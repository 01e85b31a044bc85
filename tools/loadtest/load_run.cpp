/*
 * Registers a user, then keeps a fixed number of signed requests in flight and tallies their
 * answers until all are finished or time runs out. Answers arrive through callbacks while this
 * code alternates between waiting on the transport and polling it, so both loops must keep polling
 * to make progress.
 */
#include "tools/loadtest/load_run.h"

#include "net/http_transport.h"
#include "net/server_answer.h"

namespace loadtest {
namespace {
using Clock = std::chrono::steady_clock;

// Built anew for each send, so every request carries a current timestamp and its own signature.
net::HttpRequest AdStatus(const LoadPlan& plan, const std::string& userId) {
    const net::FormFields fields = {{"appid", "2"},
                                    {"userid", userId},
                                    {"adstype", "1"},
                                    {"timestamp", std::to_string(net::TimestampMs())}};
    return net::BuildSignedPost(plan.apiBase + "adstatus", fields, plan.keys);
}

// Waits up to 15 seconds for the answer and returns an empty id on failure, with the reason in
// `error`. The `done` flag separates a refused registration from one that got no answer.
std::string Register(const LoadPlan& plan, net::HttpTransport& transport, std::string& error) {
    const net::FormFields fields = {{"appid", "2"},
                                    {"deviceid", "loadtest-" + net::NewNonce()},
                                    {"timestamp", std::to_string(net::TimestampMs())}};
    std::string userId;
    bool done = false;
    transport.Send(net::BuildSignedPost(plan.apiBase + "appuser", fields, plan.keys),
                   [&](const net::HttpResult& result) {
                       done = true;
                       const auto table = net::TableFromResult(result);
                       if (table && table->contains("response.userid"))
                           userId = table->at("response.userid");
                       else
                           error = "registration failed with status " + std::to_string(result.status);
                   });
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!done && Clock::now() < deadline) {
        transport.WaitForActivity(std::chrono::milliseconds(50));
        transport.Poll();
    }
    if (!done) error = "registration got no answer";
    return userId;
}
}  // namespace

LoadReport RunAdStatusLoad(const LoadPlan& plan, std::string& error) {
    LoadReport report;
    net::HttpTransport transport;
    const std::string userId = Register(plan, transport, error);
    if (userId.empty()) return report;

    auto onDone = [&report](const net::HttpResult& result) {
        const auto table = net::TableFromResult(result);
        if (table && table->contains("response.showads")) {
            ++report.answered;
            if (table->at("response.showads") == "1") ++report.granted;
        } else {
            // The increment happens inside the test, so only the first failure is kept as the
            // sample.
            if (report.errors++ == 0) report.firstError = std::to_string(result.status) + " " + result.body;
        }
    };
    // Taken after registration, so that the reported rate covers the burst alone.
    const auto start = Clock::now();
    const auto deadline = start + plan.timeLimit;
    while (Clock::now() < deadline) {
        // Refills every free slot after each poll, which holds the depth at plan.concurrency until
        // the request quota is used up.
        while (report.sent < plan.requests &&
               transport.InFlight() < static_cast<std::size_t>(plan.concurrency)) {
            transport.Send(AdStatus(plan, userId), onDone);
            ++report.sent;
        }
        // Nothing in flight straight after refilling means there is nothing left to wait for, so
        // the run ends before its deadline.
        if (transport.InFlight() == 0) break;
        transport.WaitForActivity(std::chrono::milliseconds(5));
        transport.Poll();
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Transfers cut off by the time limit count as errors.
    report.errors += report.sent - report.answered - report.errors;
    return report;
}

}  // namespace loadtest
