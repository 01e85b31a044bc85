// The desktop host's stand-in ads and its guard for web pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "host/desktop/browser_pages.h"
#include "host/desktop/stand_in_ad_overlay.h"
#include "host/desktop/stand_in_ads.h"
#include "host/desktop_host.h"
#include "tests/base/temp_folder.h"

namespace host {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands for a popup that receives the host's callbacks.
class CallbackRecorder : public engine::Component {
public:
    std::vector<std::string> received;

protected:
    void Awake() override {
        for (const char* method : {"onReward", "interstitialAdShow", "adsClose", "noRewardAds"})
            OnMessage(method, [this, method](const std::string&) { received.push_back(method); });
    }
};

class StandInAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("Play", [] {});
        engine::SceneManager::LoadSceneAsync("Play");
        runtime_.Frame(kFrame);
        // The object's name must equal the receiver passed to the show calls, or the callbacks
        // would not find the recorder.
        recorder_ = engine::CreateObject("GameExchange")->AddComponent<CallbackRecorder>();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient just below a whole number does not
    // lose one: 2.9 seconds give 174 frames.
    void Run(float seconds) { runtime_.Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    static bool OverlayShown() { return engine::GameObject::Find(kStandInAdObjectName) != nullptr; }

    base::testing::TempFolder data_;
    DesktopHost desktop_{{data_.path(), "en"}};
    // Members are destroyed in reverse order, so the engine goes first, while the host and its
    // folder still exist.
    engine::Runtime runtime_;
    CallbackRecorder* recorder_ = nullptr;
};

TEST_F(StandInAdsTest, WatchedToTheEndSendsTheRewardOrShownCallbackThenClose) {
    InstallStandInAds(desktop_, {StandInAdMode::Overlay, 3});
    const struct {
        bool rewarded;
        const char* first;
    } cases[] = {{true, "onReward"}, {false, "interstitialAdShow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        recorder_->received.clear();
        if (c.rewarded)
            desktop_.showRewardAds("GameExchange");
        else
            desktop_.showInterstitialAds("GameExchange");
        // The two runs bracket the 3 second length: after 174 frames (2.9 s) the ad is still up
        // and nothing has been sent, and after 18 more (3.2 s) it has ended.
        Run(2.9f);
        EXPECT_TRUE(OverlayShown());
        EXPECT_TRUE(recorder_->received.empty());
        Run(0.3f);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(recorder_->received, (std::vector<std::string>{c.first, "adsClose"}));
    }
}

TEST_F(StandInAdsTest, ClosedEarlyOnlyCloses) {
    InstallStandInAds(desktop_, {StandInAdMode::Overlay, 3});
    desktop_.showRewardAds("GameExchange");
    Run(1);
    engine::GameObject* close = engine::GameObject::Find(std::string(kStandInAdObjectName) + "/Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    // Six seconds in total pass, twice the ad's length. Had the countdown outlived the close
    // button, the reward would have arrived by now.
    Run(5);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(recorder_->received, (std::vector<std::string>{"adsClose"}));
}

// The back key belongs to the ad while it runs: it closes the ad early, and a
// component below (a popup that would close on Escape) never sees it.
TEST_F(StandInAdsTest, EscapeClosesTheAdAndReachesNothingBelowIt) {
    // Counts the key presses that get through to an ordinary component. It is created before the
    // ad, so it is already in the scene when the overlay appears.
    struct EscapeWatcher : engine::Component {
        int seen = 0;
        void Update() override { seen += engine::Input::GetKeyDown(engine::Key::Escape) ? 1 : 0; }
    };
    auto* watcher = engine::CreateObject("Popup")->AddComponent<EscapeWatcher>();
    InstallStandInAds(desktop_, {StandInAdMode::Overlay, 3});
    desktop_.showRewardAds("GameExchange");
    Run(1);
    engine::Input::InjectKeyDown(engine::Key::Escape);
    Run(0.2f);
    // The release is played as well, so that the press further down counts as a new one.
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Run(0.2f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(recorder_->received, (std::vector<std::string>{"adsClose"}));
    EXPECT_EQ(watcher->seen, 0);

    engine::Input::InjectKeyDown(engine::Key::Escape);
    Run(0.1f);
    EXPECT_EQ(watcher->seen, 1) << "with no ad up the key reaches the scene again";
}

TEST_F(StandInAdsTest, WithAdsOffEveryRequestIsAnsweredNoRewardAds) {
    const struct {
        std::optional<std::string> setting;
        StandInAdMode mode;
    } settings[] = {{"none", StandInAdMode::NoAds},
                    {std::nullopt, StandInAdMode::Overlay},
                    {"", StandInAdMode::Overlay},
                    {"overlay", StandInAdMode::Overlay}};
    // Of these settings just "none" turns ads off; with the setting absent the overlay is used.
    for (const auto& s : settings) EXPECT_EQ(AdModeFromSetting(s.setting), s.mode) << s.setting.value_or("unset");

    InstallStandInAds(desktop_, {StandInAdMode::NoAds, 3});
    desktop_.showRewardAds("GameExchange");
    desktop_.showInterstitialAds("GameExchange");
    Run(0.1f);
    EXPECT_FALSE(OverlayShown());
    // Interstitial requests get the same "noRewardAds" answer as rewarded ones, and no "adsClose"
    // follows, so a receiver can't wait for a close after a refusal.
    EXPECT_EQ(recorder_->received, (std::vector<std::string>{"noRewardAds", "noRewardAds"}));
}

TEST(BrowserPages, OnlyHttpsPagesOfTheConfiguredSiteAreOpened) {
    const std::string site = "https://pzm.example.com/site/";
    // The refused rows depart from the site in scheme, path, host, port or leading characters. The
    // row with a space does begin with the site's address, so matching the beginning is not
    // enough: the rest of the address is checked too.
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://pzm.example.com/site/mobiles.40", true},
        {"https://pzm.example.com/site/", true},
        {"http://pzm.example.com/site/mobiles.40", false},
        {"https://pzm.example.com/other/mobiles.40", false},
        {"https://pzm.example.com.evil.org/site/mobiles.40", false},
        {"https://pzm.example.com@evil.org/site/mobiles.40", false},
        {"https://pzm.example.com:8443/site/mobiles.40", false},
        {"https://pzm.example.com/site/mobiles 40", false},
        {"file:///etc/passwd", false},
        {"-https://pzm.example.com/site/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPageOnSite(c.address, site), c.opened) << c.address;
    // A site that is not https itself opens nothing; a site without a
    // trailing slash still does not hold its longer-named neighbours.
    EXPECT_FALSE(IsPageOnSite("http://127.0.0.1:8765/mobiles.40", "http://127.0.0.1:8765/"));
    EXPECT_TRUE(IsPageOnSite("https://a.example/game/x", "https://a.example/game"));
    EXPECT_FALSE(IsPageOnSite("https://a.example/gamez/x", "https://a.example/game"));
}

TEST(BrowserPages, ARefusedPageIsLoggedAndNoBrowserStarts) {
    base::testing::TempFolder data;
    DesktopHost desktop({data.path(), "en"});
    InstallBrowserPages(desktop, [] { return std::string("https://pzm.example.com/"); });
    base::ScopedLogCapture log;
    // The argument is an address and a title joined by a comma. They are split before the check,
    // which is why the log shows the title in brackets; the refusal itself comes from http where
    // the site has https.
    desktop.loadWebview("http://pzm.example.com/mobiles.39,隐私政策");
    EXPECT_TRUE(log.Contains("refused to open http://pzm.example.com/mobiles.39 (隐私政策)"));
    EXPECT_FALSE(log.Contains("in the browser"));
}

}  // namespace
}  // namespace host
