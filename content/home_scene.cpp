// "HomeScene", where the game starts: the logo, the play button to the level
// map, settings, shop and about, the prop counts and the policy links. The
// music starts here.
#include "content/shell_popups.h"
#include "content/shell_scene_parts.h"
#include "content/templates.h"
#include "content/online_content.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/shell/breathing_pulse.h"
#include "game/shell/coin_script.h"
#include "game/shell/home_scene_obj.h"
#include "game/shell/scene_transition_manager.h"

namespace content {

namespace {

using screen_texts::Text;

// A row of animal tiles bobbing gently between the logo and the play button.
void BuildMascots(engine::GameObject* canvas) {
    engine::GameObject* row = MakeNode(canvas, "Mascots", Place::At({0.5f, 0.5f}, {0, 230}, {1000, 220}));
    const char* animals[] = {"Panda", "Fox", "CatOrange", "Frog", "Penguin"};
    for (int i = 0; i < 5; ++i) {
        // Centres run -380, -190, 0, 190, 380. With tiles 176 wide that leaves gaps of 14, and the
        // outer edges at ±468 stay inside the 1000 wide row.
        const float x = -380.0f + 190.0f * static_cast<float>(i);
        // A shallow arch: the heights come out as -10, 10, 30, 10, -10, so the middle tile stands
        // highest.
        const float y = (i == 2) ? 30.0f : (i == 1 || i == 3) ? 10.0f : -10.0f;
        engine::Image* tile = MakeImage(row, animals[i], "Images/Icons/Game/Tile/VRBTile",
                                        Place::Centre({x, y}, {176, 176}), engine::Color::FromBytes(64, 196, 190));
        // A child of the tile, not of the row, so the animal moves with the tile that carries the
        // pulse.
        MakeImage(tile->gameObject(), "Animal", std::string("Images/Icons/Game/Animals/") + animals[i] + "/VRBEyesOpen",
                  Place::Fill(12, 12, 12, 12));
        auto* bob = tile->gameObject()->AddComponent<PZMGame::BreathingPulse>();
        bob->amplitude = 0.07f;
        bob->period = 1.8f;
        // Amplitude and period are the same for all five; only this offset (0, 0.3, 0.6, 0.9, 1.2)
        // keeps them from moving in step.
        bob->phase = 0.3f * static_cast<float>(i);
    }
}

void BuildHome() {
    MakeMainCamera();
    engine::GameObject* canvas = MakeCanvas("Canvas");
    // Made before the other pictures because later siblings are drawn over earlier ones.
    MakeImage(canvas, "Background", "Images/UI/Backgrounds/HomeBg", Place::Fill());
    // Hangs from the top edge while the mascots and play button are placed from the middle, so the
    // space between them changes with the canvas height.
    MakeImage(canvas, "Logo", "Images/UI/Home/Logo", Place::At({0.5f, 1}, {0, -390}, {780, 352}));
    BuildMascots(canvas);
    // Dark ink: white letters vanished into the clouds behind them.
    MakeLabel(canvas, "Hint", Text("homeTagline"), Place::At({0.5f, 0.5f}, {0, 50}, {960, 70}),
              {46, palette::kInk, true});

    engine::Button* play = MakeCaptionButton(canvas, "PlayBtn", "Images/UI/Buttons/WideGreen",
                                             Place::At({0.5f, 0.5f}, {0, -110}, {560, 186}), Text("homeStart"), 78);
    auto* toLevels = play->gameObject()->AddComponent<PZMGame::SceneTransitionManager>();
    // Must equal the name RegisterLevelScene registers.
    toLevels->scene = "LevelScene";
    // The listener keeps a Ref instead of the raw pointer and tests it on each tap, so a tap after
    // the component is gone does nothing.
    engine::Ref<PZMGame::SceneTransitionManager> go(toLevels);
    play->onClick.AddListener([go] {
        if (go) go->PerformTransition();
    });
    play->gameObject()->AddComponent<PZMGame::BreathingPulse>();

    // A frosted band keeps the coloured counts readable over the hills.
    engine::Image* pill = MakeImage(canvas, "CoinPill", "", Place::At({0.5f, 0}, {0, 500}, {820, 84}),
                                    engine::Color::FromBytes(255, 255, 255, 170));
    engine::Label* coins = MakeLabel(pill->gameObject(), "CoinLabel", "", Place::Fill(30, 8, 30, 8),
                                     {38, palette::kInk, false});
    // The label starts empty; the script sits on the canvas and reaches it only through this
    // pointer.
    canvas->AddComponent<PZMGame::CoinScript>()->coinNumberLabel = coins;

    // Measured from the bottom edge, this row covers 200 to 400, between the policy links (66 to
    // 126) and the count band (458 to 542).
    engine::GameObject* row = MakeNode(canvas, "BottomButtons", Place::At({0.5f, 0}, {0, 300}, {900, 200}));
    MakePopupButton(row, "SettingsBtn", "Images/UI/Buttons/Settings", Place::Centre({-280, 20}, {160, 160}),
                    Text("homeSettings"), kSettingsPopup);
    MakePopupButton(row, "ShopBtn", "Images/UI/Buttons/Shop", Place::Centre({0, 20}, {160, 160}), Text("homeShop"),
                    kShopPopup);
    MakePopupButton(row, "AboutBtn", "Images/UI/Buttons/About", Place::Centre({280, 20}, {160, 160}),
                    Text("homeAbout"), kAboutPopup);

    MakePolicyLinks(canvas, Place::At({0.5f, 0}, {0, 96}, {900, 60}), {34, palette::kTitle, true}, "   |   ");
    // The top 4% stay clear: on tall phones the status bar sits there.
    MakeNickNameLabel(canvas, Place::At({0.5f, 0.96f}, {0, -36}, {900, 60}), {36, palette::kTitle, false});
    // Runs on every build of this scene, and the level map calls it too; extra copies remove
    // themselves, so no check is needed here.
    MakeOnlineServices();

    MakePopupCanvas("");
    engine::GameObject* home = engine::CreateObject("HomeSceneObject");
    home->AddComponent<PZMGame::HomeSceneObj>();
    MakeMusicPlayer();
}

}  // namespace

// Only hands over the builder; nothing is created until the scene is loaded. The level map's home
// button uses this same name.
void RegisterHomeScene() { engine::SceneManager::Register("HomeScene", BuildHome); }

}  // namespace content
