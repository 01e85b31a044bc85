// Registration, the three ad gates and the server's refusals, with the game
// headless against a real server.
#include <regex>

#include "base/md5.h"
#include "net/http_transport.h"
#include "net/request_signing.h"
#include "tests/e2e/online/online_game_fixture.h"

namespace onlinee2e {
namespace {

// The two intervals differ from each other and from the fixture's 0, so the test can tell that
// each limit was stored under its own key: 30 for the reward video, 60 for the interstitial.
class Registration : public OnlineGameTest {
protected:
    Registration() : OnlineGameTest({"--reward-interval", "30", "--interstitial-interval", "60"}) {}
};

TEST_F(Registration, TheFirstStartRegistersAndLaterScenesOnlyShowTheNickname) {
    ASSERT_TRUE(RegisterAtHome());
    const std::string nickname = Pref(keys::kNickname);
    EXPECT_TRUE(std::regex_match(Pref(keys::kUserId), std::regex("[0-9]+"))) << Pref(keys::kUserId);
    EXPECT_EQ(Pref(keys::kRewardLimit), "30");
    EXPECT_EQ(Pref(keys::kInterstitialLimit), "60");
    EXPECT_EQ(LabelText("NickName"), "用户id:" + nickname);
    // No TakeCalls has run in this test, so this counts the host calls since SetUp, not just the
    // latest ones.
    EXPECT_EQ(HostCalls("getUniqueId").size(), 1u);
    // Kept to compare by address after the scene loads: the same manager must remain, not an equal
    // one that replaced it.
    AdsManager* survivor = AdsManager::Instance;
    ASSERT_NE(survivor, nullptr);

    // Scenes that hold copies of the services: the copies go, the label is
    // filled from the stored nickname, nothing is sent again.
    LoadScene("LevelScene");
    LoadScene("HomeScene");
    Frames(2);
    EXPECT_EQ(AdsManager::Instance, survivor);
    int managers = 0, clients = 0;
    engine::ForEachObject([&](engine::GameObject& o) {
        // An object already marked for destruction may still be visited here, so it is left out of
        // the count.
        managers += o.name == "AdsManager" && !o.isDestroying() ? 1 : 0;
        clients += o.name == "NetClient" && !o.isDestroying() ? 1 : 0;
    });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(clients, 1);
    EXPECT_EQ(LabelText("NickName"), "用户id:" + nickname);
    // A request still under way would not be in the server's log yet, so the count below is taken
    // only once the client is idle.
    EXPECT_TRUE(WaitUntilIdle());
    EXPECT_EQ(ServedOk("appuser"), 1);
}

// The fixture's server runs with both intervals at 0, and each row then overwrites the limits
// registration stored. Limits are in seconds and show times in milliseconds: with limit 30, a gap
// of 30000 passes and one of 29000 is held back.
TEST_F(OnlineGameTest, ThePacingRuleLetsAnAdThroughUnlessTheLastOfItsKindIsTooRecent) {
    ASSERT_TRUE(RegisterAtHome());
    const auto now = [] { return PZMGame::GameData::Timestamp(); };
    const struct {
        const char* name;
        bool interstitial;
        const char* rewardLimit;
        // A negative value is stored as an empty string. For the row at exactly 30000 the clock
        // can only move on before the rule is checked, so the gap never falls below the limit; the
        // 29000 row has a second to spare.
        std::int64_t rewardShownAgoMs;  // < 0: none stored
        std::int64_t interstitialShownAgoMs;
        bool shown;
    } cases[] = {
        {"no show time stored", false, "30", -1, -1, true},
        {"gap equal to the limit", false, "30", 30000, -1, true},
        {"limit 0", false, "0", 0, -1, true},
        {"gap shorter than the limit", false, "30", 29000, -1, false},
        {"a recent video does not hold back an interstitial", true, "30", 0, -1, true},
        {"nor a recent interstitial a video", false, "30", -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PZMGame::PlayerPrefs().SetString(keys::kRewardLimit, c.rewardLimit);
        PZMGame::PlayerPrefs().SetString(keys::kInterstitialLimit, "30");
        // Both show times are rewritten for every row, because an ad that is let through stores
        // its own time and would otherwise decide the next row.
        PZMGame::PlayerPrefs().SetString(keys::kRewardShown,
                                         c.rewardShownAgoMs < 0 ? "" : std::to_string(now() - c.rewardShownAgoMs));
        PZMGame::PlayerPrefs().SetString(
            keys::kInterstitialShown, c.interstitialShownAgoMs < 0 ? "" : std::to_string(now() - c.interstitialShownAgoMs));
        desktop_->TakeCalls();
        // Taken before the call, so a time stored by this ad cannot be smaller, while one seeded
        // 30000 ms back would fail the check.
        const std::int64_t asked = now();
        if (c.interstitial)
            AdsManager::Shared()->ShowInterstitialAds("GameExchange");
        else
            AdsManager::Shared()->ShowRewardAds("GameExchange");
        // Read before any frame runs: a request that was sent is still pending, and an ad held
        // back by the rule has sent none.
        EXPECT_EQ(NetClient::Shared()->IsBusy, c.shown) << "the server is asked only past the pacing rule";
        ASSERT_TRUE(WaitUntilIdle());
        Frames(1);
        const char* method = c.interstitial ? "showInterstitialAds" : "showRewardAds";
        const char* shownKey = c.interstitial ? keys::kInterstitialShown : keys::kRewardShown;
        if (c.shown) {
            EXPECT_EQ(HostCalls(method), (std::vector<host::HostCall>{{method, "GameExchange"}}));
            EXPECT_GE(std::stoll(Pref(shownKey)), asked);
            EXPECT_TRUE(Toasts().empty());
        } else {
            EXPECT_TRUE(HostCalls(method).empty());
            // This text comes from the game's own rule; a refusal by the server shows a different
            // one for each kind of ad.
            EXPECT_EQ(Toasts(), std::vector<std::string>{"暂无广告，休息一下吧！"});
        }
        // Toasts are compared as a whole list, so one left over from this row would fail the next.
        Wait(1.1f);  // the toast goes
    }
}

// The same game against a server on PostgreSQL, which a test-made cluster serves.
class RegistrationOnPostgres : public OnlineGameTest {
protected:
    // The database must be chosen before the base SetUp, which hands it to the server it starts.
    // The skip returns from here first, so neither server nor game is started and the test body
    // does not run.
    void SetUp() override {
        std::string why;
        database_ = net::testing::PostgresDatabase(why);
        if (database_.empty()) GTEST_SKIP() << "no PostgreSQL here: " << why;
        OnlineGameTest::SetUp();
    }
};

TEST_F(RegistrationOnPostgres, TheGameRegistersOnceAndAsksForAnAd) {
    ASSERT_TRUE(RegisterAtHome());
    EXPECT_EQ(LabelText("NickName"), "用户id:" + Pref(keys::kNickname));
    const auto users = net::testing::QueryRows(server_->Database(), "SELECT id, nickname FROM users");
    // Comparing the whole result proves both that there is a single user and that its id and
    // nickname are those the game stored.
    EXPECT_EQ(users, (std::vector<std::vector<std::string>>{{Pref(keys::kUserId), Pref(keys::kNickname)}}));
    desktop_->TakeCalls();
    AdsManager::Shared()->ShowRewardAds("GameExchange");
    ASSERT_TRUE(WaitUntilIdle());
    Frames(1);
    EXPECT_EQ(HostCalls("showRewardAds"), (std::vector<host::HostCall>{{"showRewardAds", "GameExchange"}}));
    EXPECT_EQ(ServedOk("appuser"), 1);
    EXPECT_EQ(ServedOk("adstatus"), 1);
}

class AdsDenied : public OnlineGameTest {
protected:
    AdsDenied() : OnlineGameTest({"--deny-ads"}) {}
};

TEST_F(AdsDenied, AServerNoToastsAndNeitherAsksTheHostNorRecordsATime) {
    ASSERT_TRUE(RegisterAtHome());
    const struct {
        bool interstitial;
        const char* toast;
        const char* shownKey;
    } kinds[] = {{false, "暂无激励广告!", keys::kRewardShown}, {true, "暂无插屏广告!", keys::kInterstitialShown}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.toast);
        desktop_->TakeCalls();
        if (kind.interstitial)
            AdsManager::Shared()->ShowInterstitialAds("GameShop");
        else
            AdsManager::Shared()->ShowRewardAds("GameShop");
        ASSERT_TRUE(WaitUntilIdle());
        Frames(1);
        EXPECT_EQ(Toasts(), std::vector<std::string>{kind.toast});
        // Both methods are checked for each kind, so a refused video must not turn into an
        // interstitial or the other way round.
        EXPECT_TRUE(HostCalls("showRewardAds").empty());
        EXPECT_TRUE(HostCalls("showInterstitialAds").empty());
        EXPECT_EQ(Pref(kind.shownKey), "");
        Wait(1.1f);
    }
    // A denial is an ordinary 200 answer, unlike the pacing rule, which stops the ad before the
    // server is asked: one for each kind makes 2.
    EXPECT_EQ(ServedOk("adstatus"), 2);
}

// Requests signed the way the game signs them, then tampered with or sent
// twice: the server refuses each, never with 200.
TEST_F(OnlineGameTest, ForgedStaleAndReplayedRequestsAreRefused) {
    ASSERT_TRUE(RegisterAtHome());
    NetClient* client = NetClient::Shared();
    const NetClient::PostData fields = {{"appid", "2"},
                                        {"userid", Pref(keys::kUserId)},
                                        {"adstype", "1"},
                                        {"timestamp", std::to_string(PZMGame::GameData::Timestamp())}};
    // Builds the request and its headers anew on each call, over the same fields, so tampering
    // with one request leaves the next untouched.
    const auto signedRequest = [&] {
        net::HttpRequest request;
        request.url = server_->Url("adstatus");
        request.body = net::EncodeFormBody(fields);
        client->SetHttpHeader(request, net::SignatureInput(fields));
        return request;
    };
    // Changes only a header that is already there under exactly this name; it adds none.
    const auto setHeader = [](net::HttpRequest& request, const std::string& name, const std::string& value) {
        for (auto& header : request.headers)
            if (header.name == name) header.value = value;
    };
    net::HttpTransport transport;
    // Drives the transport by hand for at most 500 waits of 20 ms, about ten seconds. A result of
    // -1 means no answer came, which counts neither as 200 nor as a refusal.
    const auto send = [&](net::HttpRequest request) {
        long status = -1;
        transport.Send(std::move(request), [&](const net::HttpResult& result) { status = result.status; });
        for (int i = 0; i < 500 && status < 0; ++i) {
            transport.WaitForActivity(std::chrono::milliseconds(20));
            transport.Poll();
        }
        return status;
    };

    const auto refused = [](long status) { return status >= 400 && status < 500; };

    net::HttpRequest forged = signedRequest();
    // A well-formed digest over the right fields and suffix; only the prefix is wrong.
    setHeader(forged, "signature", base::Md5Hex(std::string("wrong!") + net::SignatureInput(fields) + kSuffix));
    const long forgedStatus = send(forged);
    EXPECT_TRUE(refused(forgedStatus)) << forgedStatus;

    net::HttpRequest stale = signedRequest();
    // Six minutes back, 360000 ms. Only the header changes; the signature and the timestamp field
    // in the body stay as they were.
    setHeader(stale, "timestamp", std::to_string(net::TimestampMs() - 6 * 60 * 1000));
    const long staleStatus = send(stale);
    EXPECT_TRUE(refused(staleStatus)) << staleStatus;

    // Sent twice unchanged, since send works on a copy. The 200 for the first shows that requests
    // built this way are accepted, so the refusals come from the tampering or the repeat.
    const net::HttpRequest once = signedRequest();
    EXPECT_EQ(send(once), 200);
    const long replayStatus = send(once);
    EXPECT_TRUE(refused(replayStatus)) << replayStatus;
}

// A game whose signing wrapper does not match the server's: its requests are
// refused, no callback runs, nothing is stored, and the client is free again.
TEST_F(OnlineGameTest, AGameWithTheWrongWrapperStaysUnregistered) {
    WriteServerIni("Zz9!zZ");
    // Drops the settings read with the right prefix, so the rewritten file is used. This must come
    // before the home scene loads, as that is where the game registers.
    online::SetNetSettings(std::nullopt);
    LoadScene("HomeScene");
    ASSERT_TRUE(WaitUntilIdle());
    Frames(2);
    EXPECT_EQ(Pref(keys::kNickname), "");
    EXPECT_EQ(Pref(keys::kUserId), "");
    EXPECT_EQ(ServedOk("appuser"), 0);
    // Shows that the request did reach the server; the empty preferences alone would also fit a
    // game that sent nothing.
    EXPECT_NE(server_->Log().find("refused /api/v1/appuser"), std::string::npos) << server_->Log();
    EXPECT_FALSE(log_.Contains("Request nickName from server:"));
}

}  // namespace
}  // namespace onlinee2e
