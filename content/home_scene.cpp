// "HomeScene", where the game starts: the logo, the play button to the level
// map, settings, shop and about, the prop counts and the policy links. The
// music starts here.
#include "content/shell_popups.h"
#include "content/shell_scene_parts.h"
#include "content/templates.h"
#ifdef PZM_HAVE_ONLINE
#include "content/online_content.h"
#endif
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/pzm_data.h"
#include "game/shell/breathing_pulse.h"
#include "game/shell/coin_script.h"
#include "game/shell/home_scene_obj.h"
#include "game/shell/scene_transition_manager.h"

namespace content {

namespace {

std::string Text(const char* key) { return PZMData::localStringByKey(key); }

void BuildHome() {
    MakeMainCamera();
    engine::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Background", "Images/UI/Backgrounds/HomeBg", Place::Fill());
    MakeImage(canvas, "Logo", "Images/UI/Home/Logo", Place::At({0.5f, 1}, {0, -430}, {860, 388}));
    MakeLabel(canvas, "Hint", Text("homeTapToPlay"), Place::At({0.5f, 0.5f}, {0, 120}, {800, 70}),
              {48, palette::kTitle, true});

    engine::Button* play = MakeCaptionButton(canvas, "PlayBtn", "Images/UI/Buttons/WideGreen",
                                             Place::At({0.5f, 0.5f}, {0, -60}, {560, 186}), Text("homeStart"), 78);
    auto* toLevels = play->gameObject()->AddComponent<PZMGame::SceneTransitionManager>();
    toLevels->scene = "LevelScene";
    engine::Ref<PZMGame::SceneTransitionManager> go(toLevels);
    play->onClick.AddListener([go] {
        if (go) go->PerformTransition();
    });
    play->gameObject()->AddComponent<PZMGame::BreathingPulse>();

    engine::Label* coins = MakeLabel(canvas, "CoinLabel", "", Place::At({0.5f, 0}, {0, 480}, {960, 70}),
                                     {40, palette::kInk, false});
    canvas->AddComponent<PZMGame::CoinScript>()->coinNumberLabel = coins;

    engine::GameObject* row = MakeNode(canvas, "BottomButtons", Place::At({0.5f, 0}, {0, 300}, {900, 200}));
    MakePopupButton(row, "SettingsBtn", "Images/UI/Buttons/Settings", Place::Centre({-280, 20}, {160, 160}),
                    Text("homeSettings"), kSettingsPopup);
    MakePopupButton(row, "ShopBtn", "Images/UI/Buttons/Shop", Place::Centre({0, 20}, {160, 160}), Text("homeShop"),
                    kShopPopup);
    MakePopupButton(row, "AboutBtn", "Images/UI/Buttons/About", Place::Centre({280, 20}, {160, 160}),
                    Text("homeAbout"), kAboutPopup);

    engine::Label* links = MakeLabel(
        canvas, "PolicyLinks",
        "<link=\"1\">" + Text("homeUserAgreement") + "</link>   |   <link=\"2\">" + Text("homePrivacyPolicy") + "</link>",
        Place::At({0.5f, 0}, {0, 110}, {900, 60}), {34, palette::kTitle, false});
    links->raycastTarget = true;
#ifdef PZM_HAVE_ONLINE
    AttachLinkOpener(links);
    MakeNickNameLabel(canvas, Place::At({0.5f, 1}, {0, -70}, {900, 60}), {36, palette::kTitle, false});
    MakeOnlineServices();
#endif

    MakePopupCanvas("");
    engine::GameObject* home = engine::CreateObject("HomeSceneObject");
    home->AddComponent<PZMGame::HomeSceneObj>();
    MakeMusicPlayer();
}

}  // namespace

void RegisterHomeScene() { engine::SceneManager::Register("HomeScene", BuildHome); }

}  // namespace content
