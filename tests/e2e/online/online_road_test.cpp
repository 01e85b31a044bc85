// The ad-funded props and the interstitial after a level, played through the
// game scene headless against a real server.
#include "engine/core/host_messages.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/online/game_exchange.h"
#include "host/desktop/stand_in_ad_overlay.h"
#include "tests/e2e/online/online_game_fixture.h"

namespace onlinee2e {
namespace {

using PZMGame::GameStatus;

class AdRoad : public OnlineGameTest {
protected:
    void SetUp() override {
        OnlineGameTest::SetUp();
        ASSERT_TRUE(RegisterAtHome());
    }
    // Taps the exchange popup's button and waits for the host to be asked.
    bool WatchAdAsked(const char* hostMethod) {
        desktop_->TakeCalls();
        if (!Press("GameExchange/WatchAdBtn")) return false;
        return RunUntil([&] { return !HostCalls(hostMethod).empty(); });
    }
    void HostSends(std::initializer_list<const char*> methods) {
        for (const char* method : methods) engine::HostMessages::Post("GameExchange", method);
        Frames(1);
    }
};

TEST_F(AdRoad, TheExchangePopupGrantsReportsAndClosesOnlyAfterTheReward) {
    PZMGame::PlayerPrefs().SetInt(keys::kRefreshMap, 0);
    PZMGame::PlayerPrefs().SetInt(keys::kUseBomb, 0);
    StartLevel(1);

    Press("RefreshBtn");
    ASSERT_EQ(TopPopupName(), "GameExchange");
    EXPECT_EQ(LabelText("GameExchange/NoticeLabel"), "<#a82ba4><b>观看广告<b></color>兑换一次道具刷新地图!");

    // Skipped: the video closes before its reward.
    ASSERT_TRUE(WatchAdAsked("showRewardAds"));
    EXPECT_EQ(HostCalls("showRewardAds"), (std::vector<host::HostCall>{{"showRewardAds", "GameExchange"}}));
    HostSends({"adsClose"});
    EXPECT_EQ(PZMGame::GameData::RefreshMapNum(), 0);
    EXPECT_EQ(TopPopupName(), "GameExchange");
    EXPECT_EQ(manager()->gameStatus, GameStatus::Popup);

    // No ad to be had: a toast, the popup stays.
    HostSends({"noRewardAds"});
    EXPECT_EQ(Toasts(), std::vector<std::string>{"暂无广告！"});
    EXPECT_EQ(TopPopupName(), "GameExchange");

    // Watched: one prop, one report, the popup closes and play resumes; a
    // second close changes nothing.
    ASSERT_TRUE(WatchAdAsked("showRewardAds"));
    HostSends({"onReward", "adsClose", "adsClose"});
    EXPECT_EQ(PZMGame::GameData::RefreshMapNum(), 1);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
    EXPECT_EQ(LabelText("RefreshBtn/CircleBg/Text"), "1");
    EXPECT_EQ(TopPopupName(), "");
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(ReportedAdTypes(), std::vector<int>{1});
    EXPECT_TRUE(log_.Contains("Request nickName from server:ok"));
    Wait(0.6f);

    // The bomb is paid by an interstitial and reported as one.
    Press("UseBombBtn");
    ASSERT_EQ(TopPopupName(), "GameExchange");
    EXPECT_EQ(LabelText("GameExchange/NoticeLabel"), "<#a82ba4><b>观看广告<b></color>兑换一次道具炸弹消除!");
    ASSERT_TRUE(WatchAdAsked("showInterstitialAds"));
    HostSends({"interstitialAdShow", "adsClose"});
    EXPECT_EQ(PZMGame::GameData::UseBombNum(), 1);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(ReportedAdTypes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ServedOk("userbehavior"), 2);
}

// The desktop's stand-in ad pays the prop when watched to the end, and a
// level's end brings the interstitial, which is reported but pays nothing.
// The whole session's log holds neither the token nor the signing wrapper.
TEST_F(AdRoad, TheStandInAdPaysThePropAndTheLevelEndsWithAnInterstitial) {
    UseStandInAds(2);
    PZMGame::PlayerPrefs().SetInt(keys::kAutoConnect, 0);
    // Deals are random and a few cannot be cleared without props: the level
    // is dealt again until this one can be won.
    ASSERT_TRUE(StartLevelWhere(1, [&] { return !PlanClearingPairs().empty(); }));
    Press("AutoConnectBtn");

    // Closed early by a tap on its button: nothing is paid, the popup stays.
    ASSERT_TRUE(WatchAdAsked("showRewardAds"));
    engine::GameObject* close = engine::GameObject::Find(std::string(host::kStandInAdObjectName) + "/Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    const auto corners = close->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Vec3 tap = engine::Camera::main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    engine::Input::InjectTap(tap.x, tap.y);
    Frames(3);
    EXPECT_EQ(engine::GameObject::Find(host::kStandInAdObjectName), nullptr);
    EXPECT_EQ(PZMGame::GameData::AutoConnectNum(), 0);
    EXPECT_EQ(TopPopupName(), "GameExchange");

    // Watched to the end: the prop is paid and the popup closes.
    ASSERT_TRUE(WatchAdAsked("showRewardAds"));
    EXPECT_NE(engine::GameObject::Find(host::kStandInAdObjectName), nullptr);
    Wait(2.2f);
    EXPECT_EQ(engine::GameObject::Find(host::kStandInAdObjectName), nullptr);
    EXPECT_EQ(PZMGame::GameData::AutoConnectNum(), 1);
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
    ASSERT_TRUE(WaitUntilIdle());
    Wait(0.6f);

    const auto plan = PlanClearingPairs();
    ASSERT_FALSE(plan.empty());
    for (const auto& pair : plan) PlayPair(pair);
    RunUntil([&] { return TopPopupName() == "GameWinPopup"; }, 600);
    ASSERT_EQ(TopPopupName(), "GameWinPopup");
    desktop_->TakeCalls();
    Wait(1.4f);
    EXPECT_TRUE(HostCalls("showInterstitialAds").empty());
    ASSERT_TRUE(RunUntil([&] { return !HostCalls("showInterstitialAds").empty(); }));
    EXPECT_EQ(HostCalls("showInterstitialAds"),
              (std::vector<host::HostCall>{{"showInterstitialAds", "GameDataObject"}}));
    Wait(2.2f);
    ASSERT_TRUE(RunUntil([&] { return ReportedAdTypes().size() == 2; }));
    EXPECT_EQ(ReportedAdTypes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(PZMGame::GameData::AutoConnectNum(), 1);

    for (const std::string& line : log_.lines()) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find(kPrefix), std::string::npos) << line;
        EXPECT_EQ(line.find(kSuffix), std::string::npos) << line;
    }
    EXPECT_EQ(server_->Log().find(kToken), std::string::npos);
}

TEST_F(AdRoad, TheShopPaysOnePropPerAdAndStaysOpen) {
    LoadScene("HomeScene");
    Press("ShopBtn");
    ASSERT_EQ(TopPopupName(), "GameShop");
    const struct {
        const char* offer;
        const char* hostMethod;
        const char* rewardCallback;
        int (*count)();
        int adType;
    } offers[] = {
        {"GameShop/Content/RefreshMapOffer/Button", "showRewardAds", "onReward", &PZMGame::GameData::RefreshMapNum, 1},
        {"GameShop/Content/AutoConnectOffer/Button", "showRewardAds", "onReward", &PZMGame::GameData::AutoConnectNum,
         1},
        {"GameShop/Content/BombOffer/Button", "showInterstitialAds", "interstitialAdShow",
         &PZMGame::GameData::UseBombNum, 2},
    };
    std::vector<int> reported;
    for (const auto& o : offers) {
        SCOPED_TRACE(o.offer);
        const int before = o.count();
        desktop_->TakeCalls();
        ASSERT_TRUE(Press(o.offer));
        ASSERT_TRUE(RunUntil([&] { return !HostCalls(o.hostMethod).empty(); }));
        EXPECT_EQ(HostCalls(o.hostMethod), (std::vector<host::HostCall>{{o.hostMethod, "GameShop"}}));
        // A close without the reward first pays nothing.
        engine::HostMessages::Post("GameShop", "adsClose");
        Frames(1);
        EXPECT_EQ(o.count(), before);
        engine::HostMessages::Post("GameShop", o.rewardCallback);
        engine::HostMessages::Post("GameShop", "adsClose");
        Frames(1);
        EXPECT_EQ(o.count(), before + 1);
        EXPECT_EQ(TopPopupName(), "GameShop");
        ASSERT_TRUE(WaitUntilIdle());
        reported.push_back(o.adType);
        EXPECT_EQ(ReportedAdTypes(), reported);
    }
    EXPECT_NE(LabelText("GameShop/CoinLabel").find(std::to_string(PZMGame::GameData::UseBombNum())),
              std::string::npos);
}

// Taps the middle of a label carrying the given text.
class PolicyLinks : public AdRoad {
protected:
    void TapLabel(const std::string& path, const std::string& text) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr);
        object->GetComponent<engine::Label>()->text = text;
        Frames(1);
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(centre);
        engine::Input::InjectTap(screen.x, screen.y);
        Frames(2);
    }
};

TEST_F(PolicyLinks, EachLinkOpensItsPageByTheAdsManager) {
    LoadScene("HomeScene");
    const net::NetSettings& site = online::CurrentNetSettings();
    const struct {
        const char* text;
        std::vector<host::HostCall> calls;
    } cases[] = {
        {"<link=\"1\">用户协议 user agreement</link>", {{"loadWebview", site.userAgreementUrl + ",用户协议"}}},
        {"<link=\"2\">隐私政策 privacy policy</link>", {{"loadWebview", site.privacyPolicyUrl + ",隐私政策"}}},
        {"<link=\"3\">其他 something else</link>", {}},
        {"no link at all here", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        desktop_->TakeCalls();
        TapLabel("Canvas/PolicyLinks", c.text);
        EXPECT_EQ(HostCalls("loadWebview"), c.calls);
    }
}

}  // namespace
}  // namespace onlinee2e
