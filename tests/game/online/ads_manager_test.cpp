// The ads manager's device services and its handling of odd server answers,
// the prop offers' ad request, and the exchange popup's offer texts.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/online/game_exchange.h"
#include "game/online/prop_ad_request.h"
#include "logic/game_data.h"
#include "logic/preference_keys.h"
#include "tests/game/online/online_fixture.h"
#include "tests/net/support/canned_peer.h"

namespace onlinetest {
namespace {

using net::testing::CannedPeer;
namespace keys = PZMGame::PreferenceKeys;

// Adds nothing to the shared online fixture; it gives these tests a suite name of their own.
class AdsManagerTest : public OnlineFixture {};

// Six calls on the manager must give just four host calls: the second Vibrate() is stopped by the
// player's setting, while banner, removal and web view pass straight through with their arguments.
TEST_F(AdsManagerTest, DeviceServicesGoToTheHostAsAsked) {
    UseApiBase("http://127.0.0.1:9/api/v1/");  // nothing is sent: the player is known
    PZMGame::GameData::UpdateNickName("known");  // no registration
    LoadScene("Services");
    AdsManager* ads = AdsManager::Shared();
    ASSERT_NE(ads, nullptr);
    // Drops whatever loading the scene sent to the host, so that the exact list compared below
    // holds only the calls made from here on.
    desktop_->TakeCalls();

    ads->Vibrate();  // "shake_on" absent reads as 1
    PZMGame::PlayerPrefs().SetInt(keys::kShakeOn, 0);
    ads->Vibrate();
    ads->ShowBannerAds();
    ads->RemoveBannerAds();
    ads->OpenUrl("https://pzm.example.com/mobiles.39,隐私政策");
    EXPECT_EQ(desktop_->TakeCalls(), (std::vector<host::HostCall>{{"vibrate", ""},
                                                                   {"showBannerAds", "1"},
                                                                   {"removeBannerAds", ""},
                                                                   {"loadWebview",
                                                                    "https://pzm.example.com/mobiles.39,隐私政策"}}));
    // Both calls log the line, though only the first reaches the host, so the lines are counted: a
    // plain Contains could not tell one from two.
    int vibrateLines = 0;
    for (const auto& line : log_.lines()) vibrateLines += line == "Vibrate.........Devices" ? 1 : 0;
    EXPECT_EQ(vibrateLines, 2);
    EXPECT_TRUE(log_.Contains("OpenUrl https://pzm.example.com/mobiles.39,隐私政策"));
    EXPECT_EQ(NickNameText(), "用户id:known");
}

// With no nickname stored the manager registers by itself once the scene is up. The answer carries
// a user id and a reward limit, yet neither may be kept without the nickname, or the player would
// be left half registered.
TEST_F(AdsManagerTest, ARegistrationAnswerWithoutANicknameStoresNothing) {
    auto peer = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"userid":7,"rewardlimit":30}})"));
    UseApiBase(peer.Url("api/v1/"));
    LoadScene("Services");
    ASSERT_TRUE(WaitUntilIdle());
    Frames(2);
    // Proves that a request really went out; without this the empty values below would also hold
    // if nothing had been asked.
    EXPECT_GE(peer.Connections(), 1);
    EXPECT_EQ(PZMGame::GameData::NickName(), "");
    EXPECT_EQ(PZMGame::GameData::UserId(), "");
    EXPECT_EQ(PZMGame::PlayerPrefs().GetString(keys::kRewardLimit), "");
    EXPECT_EQ(NickNameText(), "");
}

// Four answers that must not count as a yes: a zero, a word, no field at all, and "1x", which a
// parser that stops at the first non-digit would read as 1.
TEST_F(AdsManagerTest, AnAdStatusThatIsNotOneIsARefusal) {
    // With a nickname stored no registration is sent, so the ad status is the request that each
    // round waits for.
    PZMGame::GameData::UpdateNickName("known");
    const char* answers[] = {R"({"response":{"showads":0}})", R"({"response":{"showads":"yes"}})",
                             R"({"response":{}})", R"({"response":{"showads":"1x"}})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        auto peer = CannedPeer::Answering(CannedPeer::Response(200, answer));
        UseApiBase(peer.Url("api/v1/"));
        LoadScene(std::string("Ads") + answer);
        desktop_->TakeCalls();
        AdsManager::Shared()->ShowRewardAds("GameShop");
        ASSERT_TRUE(WaitUntilIdle());
        Frames(1);
        EXPECT_TRUE(TakeCallsBesidesLanguage().empty());
        EXPECT_EQ(Toasts(), std::vector<std::string>{"暂无激励广告!"});
        // This key holds the time of the last rewarded video, from which the pacing is reckoned. A
        // refused ad must leave it empty, or a later request could be held back for a video nobody
        // saw.
        EXPECT_EQ(PZMGame::PlayerPrefs().GetString(keys::kRewardShown), "");
        // Toasts() is compared as a whole list, so a toast still showing would make the next round
        // find two.
        Frames(70);  // the toast goes
    }
}

// Runs both receivers with both ad kinds, four rounds without a manager and four with one. The
// first half expects only a log line, the second only a toast.
TEST_F(AdsManagerTest, APropAdNeedsTheAdsManagerAndWaitsForThePacing) {
    const char* receivers[] = {"GameShop", "GameExchange"};
    // The ads manager outlives its scene once started: the scenes without it come first.
    for (const char* receiver : receivers) {
        for (bool rewardAds : {true, false}) {
            SCOPED_TRACE(std::string(receiver) + (rewardAds ? " rewarded" : " interstitial"));
            LoadScene(std::string("NoAds") + receiver + (rewardAds ? "R" : "I"), {.adsManager = false});
            desktop_->TakeCalls();
            // The two kinds log the same line for a receiver, so without clearing the interstitial
            // round could pass on the line left by the rewarded one.
            log_.Clear();
            online::RequestPropAd(receiver, rewardAds);
            EXPECT_TRUE(log_.Contains(std::string(receiver) + ": no AdsManager in the scene, no ad"));
            EXPECT_TRUE(TakeCallsBesidesLanguage().empty());
            EXPECT_TRUE(Toasts().empty());
        }
    }
    // A rewarded video a minute ago, and ten minutes between them: both kinds
    // are refused with the toast before the ads manager is asked.
    PZMGame::GameData::UpdateRewardlimit("600");
    // The timestamp is in milliseconds and the limit in seconds: 60'000 of 600'000 ms have passed,
    // which leaves nine minutes, far more than the rounds below need.
    PZMGame::PlayerPrefs().SetString(keys::kRewardShown, std::to_string(PZMGame::GameData::Timestamp() - 60'000));
    for (const char* receiver : receivers) {
        for (bool rewardAds : {true, false}) {
            SCOPED_TRACE(std::string(receiver) + (rewardAds ? " rewarded" : " interstitial"));
            LoadScene(std::string("Paced") + receiver + (rewardAds ? "R" : "I"));
            desktop_->TakeCalls();
            online::RequestPropAd(receiver, rewardAds);
            Frames(1);
            EXPECT_TRUE(TakeCallsBesidesLanguage().empty());
            // This text differs from the one shown when the server refuses an ad, so it also tells
            // that the pacing was what refused.
            EXPECT_EQ(Toasts(), std::vector<std::string>{"暂无广告，休息一下吧！"});
            Frames(70);  // the toast goes
        }
    }
}

TEST_F(AdsManagerTest, TheExchangeOfferNamesEachPropAndNoneKeepsTheLabel) {
    // The first two switches leave out the net client and the ads manager: the offer texts need
    // neither.
    LoadScene("Popup", {false, false, false});
    engine::GameObject* popup = engine::CreateObject("GameExchangePopup");
    auto* label = engine::CreateObject("NoticeLabel")->AddComponent<engine::Label>();
    label->gameObject()->SetParent(popup);
    label->text = "as built";
    auto* exchange = popup->AddComponent<PZMGame::GameExchange>();
    exchange->noticeLabel = label;
    using PZMGame::GamePropStatus;
    // The order of the rows matters, as one label goes through them all. GamePropNone comes first
    // to show that the built text stays, and again last to show that it keeps the previous offer
    // rather than bringing the built text back.
    const struct {
        GamePropStatus type;
        const char* text;
    } cases[] = {
        {GamePropStatus::GamePropNone, "as built"},
        {GamePropStatus::GamePropBomb, "<#a82ba4><b>观看广告<b></color>兑换一次道具炸弹消除!"},
        {GamePropStatus::GamePropAutoConnect, "<#a82ba4><b>观看广告<b></color>兑换一次道具自动消除!"},
        {GamePropStatus::GamePropRefreshMap, "<#a82ba4><b>观看广告<b></color>兑换一次道具刷新地图!"},
        {GamePropStatus::GamePropNone, "<#a82ba4><b>观看广告<b></color>兑换一次道具刷新地图!"},
    };
    for (const auto& c : cases) {
        exchange->updateContentTextLabel(c.type);
        EXPECT_EQ(label->text, c.text);
        // The type follows every call, even GamePropNone, which leaves the label alone.
        EXPECT_EQ(exchange->type, c.type);
    }
    Frames(1);
    // Created as "GameExchangePopup", the object has been renamed by its component. "GameExchange"
    // is the receiver name that ad requests pass along, so host messages addressed to that name
    // need an object that bears it.
    EXPECT_EQ(popup->name, "GameExchange");
}

// Counts objects by name across all that the engine lists, because the Shared() pointers alone
// would not reveal a second copy living beside the first.
int ObjectsNamed(const std::string& name) {
    int count = 0;
    engine::ForEachObject([&](engine::GameObject& object) { count += object.name == name ? 1 : 0; });
    return count;
}

// Every scene that may be opened first brings the long-lived services along:
// the first of each stays through scene loads, and each later copy goes.
TEST_F(AdsManagerTest, TheFirstServicesStayAndLaterCopiesGo) {
    // No nickname is stored in this test, so the ads manager may try to register; the loopback
    // address keeps that on this machine.
    UseApiBase("http://127.0.0.1:9/api/v1/");
    LoadScene("First", {true, true, false});
    NetClient* client = NetClient::Shared();
    AdsManager* ads = AdsManager::Shared();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(ads, nullptr);
    for (const char* scene : {"Second", "Third"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene, {true, true, false});
        // The count is taken after two frames rather than right after the load, so that the
        // scene's own copies have time to go.
        Frames(2);
        EXPECT_EQ(ObjectsNamed("NetClient"), 1);
        EXPECT_EQ(ObjectsNamed("AdsManager"), 1);
        // A count of one would also hold if the newcomer had replaced the old service; the
        // unchanged pointer shows that the first one stayed.
        EXPECT_EQ(NetClient::Shared(), client);
        EXPECT_EQ(AdsManager::Shared(), ads);
    }
}

}  // namespace
}  // namespace onlinetest
