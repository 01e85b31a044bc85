// The server killed with SIGKILL while it answers a steady stream of writes:
// whatever it answered before it died is in its store after a restart.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

class ServerCrash : public ServerTest {
protected:
    ServerCrash() : ServerTest({"--reward-interval", "3600", "--interstitial-interval", "3600"}) {}
};

TEST_P(ServerCrash, AKillUnderLoadLosesNoAnsweredWrite) {
    constexpr int kPlayers = 40;
    std::vector<std::string> users;
    for (int i = 0; i < kPlayers; ++i) users.push_back(Register("crash-" + std::to_string(i)));

    // Each round: a new device, an ad grant and a watched ad per player,
    // 32 requests in flight at a time, until the kill.
    std::map<std::string, std::string> registered;  // device -> answered user id
    std::set<std::string> granted;                  // players answered "showads" 1
    std::map<std::string, int> views;               // player -> views answered
    int answered = 0;
    const auto sendOne = [&](int n) {
        const std::string& user = users[static_cast<std::size_t>(n) % users.size()];
        switch (n % 3) {
            case 0: {
                const std::string device = "during-" + std::to_string(n);
                transport_.Send(Signed("appuser", AppUser(device)), [&, device](const net::HttpResult& r) {
                    const auto table = net::TableFromResult(r);
                    if (r.status == 200 && table)
                        registered[device] = table->at("response.userid"), ++answered;
                });
                break;
            }
            case 1:
                transport_.Send(Signed("adstatus", AdStatus(user, "1")), [&, user](const net::HttpResult& r) {
                    const auto table = net::TableFromResult(r);
                    if (r.status == 200 && table && table->at("response.showads") == "1")
                        granted.insert(user);
                    answered += r.status == 200 ? 1 : 0;
                });
                break;
            default:
                transport_.Send(Signed("userbehavior", View(user)), [&, user](const net::HttpResult& r) {
                    if (r.status == 200) ++views[user], ++answered;
                });
        }
    };
    int sent = 0;
    bool killed = false;
    for (int step = 0; step < 20000 && (!killed || transport_.InFlight() > 0); ++step) {
        while (!killed && transport_.InFlight() < 32) sendOne(sent++);
        if (!killed && answered >= 600) {
            server_->Kill();  // with requests still in flight
            killed = true;
        }
        transport_.WaitForActivity(std::chrono::milliseconds(20));
        transport_.Poll();
    }
    ASSERT_TRUE(killed);
    ASSERT_EQ(transport_.InFlight(), 0u);

    ASSERT_TRUE(server_->Restart()) << server_->Error();
    for (const auto& [device, id] : registered) EXPECT_EQ(Register(device), id) << device;
    for (const auto& user : granted)
        EXPECT_EQ(ShowAds(user, "1"), "0") << "the grant to " << user << " was lost";
    std::map<std::string, int> stored;
    for (const auto& row : Rows("SELECT user_id FROM ad_views")) ++stored[row[0]];
    for (const auto& [user, count] : views)
        EXPECT_GE(stored[user], count) << "views of " << user << " were lost";
    EXPECT_GT(granted.size(), 0u);
    EXPECT_GT(views.size(), 0u);
}

// The database restarts under a running server: the calls that find their
// connection gone fail, the connection is opened again, and serving goes on.
class DatabaseRestart : public ServerTest {};

TEST_P(DatabaseRestart, TheServerServesAgainOnceItsDatabaseIsBack) {
    const std::string user = Register("before-the-restart");
    ASSERT_TRUE(net::testing::RestartPostgres());
    bool served = false;
    for (int attempt = 0; attempt < 50 && !served; ++attempt)
        served = Send(Signed("appuser", AppUser("after-the-restart"))).status == 200;
    EXPECT_TRUE(served);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ShowAds(user, "2"), i == 0 ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Shared, DatabaseRestart, ::testing::Values(Store::Postgres), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ServerCrash, ::testing::Values(Store::Sqlite, Store::Postgres), StoreName);

}  // namespace
}  // namespace servertest
