// The popup framework in the game scene (placing, background, closing) and
// the interstitial hooks of the scene's controller.
#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_renderer.h"
#include "game/play/game_scene_ads.h"
#include "game/popup/popup_object.h"
#include "logic/game_data_manager.h"
#include "tests/game/play/game_scene_fixture.h"

namespace PZMGame::testing {
namespace {

// Checks popups and advertising calls in a running game scene: stacking, closing, buttons, and
// when an interstitial is requested. Popups and their backgrounds are children of one canvas, so
// its child count and order show what is open. The advertising tests swap the manager's ads
// pointer for a local recorder, let a result popup open and compare the recorded calls with the
// time passed. They put the old pointer back at the end, because the recorder ends with the test
// body. The last test changes the window size under an open popup.
engine::GameObject* PopupCanvas() {
    return engine::GameObject::Find("PopupCanvas");
}

TEST_F(GameSceneTest, PopupsStackEachOverItsOwnFadingBackground) {
    StartLevel(1);
    manager()->GamePause();
    engine::GameObject* pause = GameCommon::TopPopup();
    ASSERT_NE(pause, nullptr);
    // The pause is called directly and no frame has run since, so the scale is still the one the
    // popup is created with.
    EXPECT_EQ(pause->localScale.x, 0.0f) << "shown at scale zero, grown by its animation";
    Frames(1);
    engine::GameObject* exchange = engine::Instantiate(engine::Templates::Get("Prefabs/GameExchangePopup"));
    GameCommon::ShowPopupObject(exchange);
    Frames(1);

    // canvas children: [background, pause, background, exchange]
    engine::GameObject* canvas = PopupCanvas();
    ASSERT_EQ(canvas->childCount(), 4u);
    EXPECT_EQ(canvas->GetChild(0)->name, "PopupBackground");
    EXPECT_EQ(canvas->GetChild(1), pause);
    EXPECT_EQ(canvas->GetChild(2)->name, "PopupBackground");
    EXPECT_EQ(canvas->GetChild(3), exchange);
    // This is the background of the upper popup. It was added a frame ago, so its fade has barely
    // begun.
    auto* background = canvas->GetChild(2)->GetComponent<engine::Image>();
    EXPECT_LT(background->drawnAlpha(), 0.2f);
    Wait(0.45f);
    EXPECT_FLOAT_EQ(background->drawnAlpha(), 1.0f);
    // The dimming comes from the texture and the fade from the drawn alpha: at full alpha 1.0 the
    // pixel's 0.75 still lets part of the scene show through.
    EXPECT_NEAR(background->sprite->texture->GetPixel(0, 0).a, 0.75f, 0.01f);
    EXPECT_NEAR(exchange->localScale.x, 1.0f, 1e-3f);
}

TEST_F(GameSceneTest, ClosingTwiceDestroysThePopupOnceHalfASecondAfterTheFirstClose) {
    StartLevel(1);
    Press("PauseBtn");
    // The reference turns false once the object is destroyed, which the checks below rely on. A
    // plain pointer would be left dangling.
    engine::ObjectRef popup = GameCommon::TopPopup();
    Wait(0.5f);
    auto* component = popup->GetComponent<PopupObject>();
    engine::ObjectRef background = component->m_background;
    component->Close();
    EXPECT_EQ(popup->GetComponent<engine::Animator>()->CurrentStateName(), "Close");
    Wait(0.2f);
    // The second close comes 0.2 seconds after the first. The popup still exists at 0.45 seconds
    // and is gone at 0.55, whereas a restarted countdown would have kept it until about 0.7.
    component->Close();
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
    Wait(0.25f);
    EXPECT_TRUE(popup) << "still closing";
    Wait(0.1f);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(background);
    EXPECT_EQ(PopupCanvas()->childCount(), 0u);
}

TEST_F(GameSceneTest, ThePausePopupSaysWhatItCountsAndLeadsToARestartOrTheMap) {
    StartLevel(1);
    Press("PauseBtn");
    Wait(0.5f);
    EXPECT_EQ(LabelText("PopupCanvas/GamePausePopup/SuspendCaption"), "本关暂停次数");
    EXPECT_EQ(LabelText("PopupCanvas/GamePausePopup/SuspendNum"), "1");
    Press("PopupCanvas/GamePausePopup/RestartBtn");
    Frames(3);
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PopupCanvas/GamePausePopup"), nullptr) << "a new game scene";
    // The new scene plays its opening first, and the pause is pressed only once play is running.
    // The cap of 600 frames keeps the wait finite.
    for (int i = 0; i < 600 && manager()->gameStatus != GameStatus::Normal; ++i) Frames(1);
    Press("PauseBtn");
    Wait(0.5f);
    EXPECT_EQ(LabelText("PopupCanvas/GamePausePopup/SuspendNum"), "1") << "the count starts again with the level";
    Press("PopupCanvas/GamePausePopup/MenuBtn");
    Frames(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelScene");
}

TEST_F(GameSceneTest, InterstitialIsAskedForOnceHalfwayIntoTheResultPopup) {
    // The recorder keeps the receiver of each request and counts reports, so both the number of
    // calls and their content can be checked.
    struct InterstitialsOnly : GameSceneAds {
        std::vector<std::string> asked;
        int reported = 0;
        void ShowInterstitialAds(const std::string& receiver) override { asked.push_back(receiver); }
        void ReportInterstitialShown() override { ++reported; }
        void InstallExchange(engine::GameObject&, GamePropStatus,
                             std::function<void(GamePropStatus)>) override {}
    } ads;
    StartLevel(1);
    GameSceneAds* wired = manager()->ads;
    manager()->ads = &ads;
    // Using up the time brings the lose popup on the next frame, which fixes the start of the wait
    // that follows.
    manager()->playTime = manager()->targetPlayTime;
    Frames(1);
    ASSERT_EQ(TopPopupName(), "GameLosePopup");
    // Nothing has been asked for after 1.4 seconds, and one request has been made by 1.6. The
    // three further seconds show that it is not repeated while the popup stays open.
    Wait(1.4f);
    EXPECT_TRUE(ads.asked.empty());
    Wait(0.2f);
    EXPECT_EQ(ads.asked, std::vector<std::string>{"GameDataObject"});
    Wait(3.0f);
    EXPECT_EQ(ads.asked.size(), 1u);

    // Host callbacks on "GameDataObject": only a shown ad is reported, once.
    const struct {
        std::vector<const char*> calls;
        int reports;
    } cases[] = {{{"adsClose"}, 0},
                 {{"interstitialAdShow", "adsClose"}, 1},
                 {{"onReward", "adsClose", "adsClose"}, 1}};
    for (const auto& c : cases) {
        ads.reported = 0;
        // The messages are posted in order, and the frame after the loop gives the scene time to
        // handle them.
        for (const char* method : c.calls) engine::HostMessages::Post("GameDataObject", method);
        Frames(1);
        EXPECT_EQ(ads.reported, c.reports) << c.calls.size();
        EXPECT_FALSE(manager()->hasReward);
    }
    manager()->ads = wired;
}

TEST_F(GameSceneTest, NoAdFromTheHostShowsAToast) {
    StartLevel(1);
    engine::HostMessages::Post("GameDataObject", "noRewardAds");
    Frames(1);
    bool toast = false;
    engine::ForEachObject([&](engine::GameObject& object) {
        if (auto* label = object.GetComponent<engine::Label>(); label && label->text == "暂无广告！")
            toast = true;
    });
    EXPECT_TRUE(toast);
    // The missing ad is only announced: play goes on and is not left paused.
    EXPECT_EQ(manager()->gameStatus, GameStatus::Normal);
}

// Two cows side by side: one pair clears the board.
MapInfo OnePairBoard(int level) {
    MapInfo board;
    board.gameLevels = level;
    // The board has a single row, and the reference to it stays valid because no further row is
    // added. The cells are columns 0 and 1 of row 0, which the tests tap as points {0, 0} and {1,
    // 0}.
    auto& cells = board.m_blockBaseInfoList.emplace_back();
    for (int col = 0; col < 2; ++col) cells.push_back({BlockType_Fill, std::string("Cow"), 0, col});
    return board;
}

// The stars come in one by one after the win popup opens, and are all in
// place when the interstitial is asked for, so the ad never covers them
// half drawn.
TEST_F(GameSceneTest, TheWinPopupsStarsAreInPlaceBeforeTheInterstitial) {
    // Notes the win popup's star sizes at the moment an interstitial is asked for.
    struct StarsWhenAsked : GameSceneAds {
        // Each request adds three sizes. The final comparison with exactly three ones therefore
        // also shows that there was a single request, as two would leave six entries.
        std::vector<float> scales;
        void ShowInterstitialAds(const std::string&) override {
            for (int star = 1; star <= 3; ++star)
                scales.push_back(
                    engine::GameObject::Find("GameWinPopup/Content/Stars/Star " + std::to_string(star))->localScale.x);
        }
        void ReportInterstitialShown() override {}
        void InstallExchange(engine::GameObject&, GamePropStatus, std::function<void(GamePropStatus)>) override {}
    } ads;
    // The board is stored before the level starts, so the level is played with this one pair and a
    // single move wins it.
    ASSERT_TRUE(GameDataManager::UpdateMapInfo(OnePairBoard(6)));
    StartLevel(6);
    GameSceneAds* wired = manager()->ads;
    manager()->ads = &ads;
    PlayPair({{0, 0}, {1, 0}});
    ASSERT_TRUE(WaitForPopup("GameWinPopup"));
    Frames(2);
    EXPECT_LT(engine::GameObject::Find("GameWinPopup/Content/Stars/Star 3")->localScale.x, 0.5f)
        << "the last star still to come";
    // Once this time has passed the stars are due to be in place, and the request must still be to
    // come. The further second then brings it.
    Wait(GamePopStatus::kStarsShownAfter);
    EXPECT_TRUE(ads.scales.empty()) << "the ad comes after the stars";
    Wait(1.0f);
    EXPECT_EQ(ads.scales, (std::vector<float>{1, 1, 1}));
    manager()->ads = wired;
}

TEST_F(GameSceneTest, WinningTheLastLevelOffersNoNextLevel) {
    // Level 89 is the control: its button for the next level must be there, so its absence at
    // level 90 is due to the level and not to the board.
    for (const int level : {89, 90}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(GameDataManager::UpdateMapInfo(OnePairBoard(level)));
        StartLevel(level);
        PlayPair({{0, 0}, {1, 0}});
        ASSERT_TRUE(WaitForPopup("GameWinPopup"));
        engine::GameObject* popup = GameCommon::TopPopup();
        EXPECT_EQ(popup->FindChild("NextBtn")->activeSelf(), level < 90);
        if (level < 90) continue;
        // The two buttons left sit evenly about the middle.
        const float menu =
            popup->FindChild("MenuBtn")->GetComponent<engine::RectTransform>()->anchoredPosition().x;
        const float restart =
            popup->FindChild("RestartBtn")->GetComponent<engine::RectTransform>()->anchoredPosition().x;
        EXPECT_LT(menu, restart);
        // Evenly placed means opposite offsets from the middle, such as -100 and 100.
        EXPECT_FLOAT_EQ(menu, -restart);
    }
}

// An output whose size the test changes, as a window being resized.
class ResizableDevice : public engine::RenderDevice {
public:
    // The size is read through width() and height() at each call, so a test resizes the window
    // simply by writing to these fields. The drawing calls do nothing, as the tests look at layout
    // and not at pixels.
    int w = 540, h = 960;
    int width() const override { return w; }
    int height() const override { return h; }
    void BeginFrame(engine::Color) override {}
    void DrawTriangles(const engine::Texture*, std::span<const engine::Vertex>,
                       std::span<const int>) override {}
    void SetClip(std::optional<engine::PixelRect>) override {}
    bool ReadPixels(engine::PixelImage&) override { return false; }
    void EndFrame() override {}
    uint64_t drawCalls() const override { return 0; }
};

class ResizableHarness : public GameSceneHarness {
public:
    // Call this after Start, since it needs the runtime. The old renderer is destroyed before the
    // device it was built on, and the new one is built on the new device. The returned pointer is
    // taken before the move and stays valid while the harness keeps that device.
    ResizableDevice* UseResizableDevice() {
        renderer_.reset();
        auto device = std::make_unique<ResizableDevice>();
        ResizableDevice* raw = device.get();
        device_ = std::move(device);
        renderer_ = std::make_unique<engine::SceneRenderer>(*runtime_, *device_);
        runtime_->SetRenderer(nullptr);
        return raw;
    }
};

TEST(PopupBackground, StillCoversTheCanvasAfterTheWindowIsResized) {
    ResizableHarness harness;
    ASSERT_TRUE(harness.Start());
    ResizableDevice* window = harness.UseResizableDevice();
    ASSERT_TRUE(harness.StartLevel(1));
    harness.manager()->GamePause();
    harness.Wait(0.5f);
    // Only the width changes, from 540 to 900, while the popup is already open. A background sized
    // once at opening would now leave the sides uncovered.
    window->w = 900;
    harness.Frames(2);
    engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas");
    engine::GameObject* background = canvas->GetChild(0);
    ASSERT_EQ(background->name, "PopupBackground");
    const engine::Vec2 covered = background->GetComponent<engine::RectTransform>()->size();
    const engine::Vec2 whole = canvas->GetComponent<engine::RectTransform>()->size();
    // This makes sure the canvas really has grown. If it had kept its old size, the two
    // comparisons below would hold without proving anything.
    EXPECT_GT(whole.x, 1500.0f) << "the canvas follows the wider window";
    EXPECT_FLOAT_EQ(covered.x, whole.x);
    EXPECT_FLOAT_EQ(covered.y, whole.y);
}

}  // namespace
}  // namespace PZMGame::testing
