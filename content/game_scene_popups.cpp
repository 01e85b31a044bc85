// The game scene's templates: win, lose, pause and exchange popups, and the
// explosion burst.
#include "content/game_scene.h"
#include "content/popup_frame.h"
#include "content/ui_kit.h"
#include "engine/core/animator.h"
#include "engine/core/objects.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/play/explosion_burst.h"
#include "game/popup/game_pop_status.h"
#include "game/popup/game_popup.h"
#include "game/popup/suspend_popup_object.h"
#include "game/shell/scene_transition_animation.h"

namespace PZMGame::game_scene {

namespace {

using namespace content;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

using screen_texts::Text;

// Every game popup's root with its panel on it: the panel takes the taps
// that land on it.
GameObject* PopupRoot(const char* name, Vec2 size, const char* panel) {
    GameObject* root = MakePopupRoot(name, size)->gameObject();
    AddImage(root, panel, Color::white(), true);
    return root;
}

constexpr float kTitleFromTop = 44;
constexpr Vec2 kCloseFromTopRight{-45, -45};

// A round action button with its caption underneath.
void ActionButton(const char* name, GameObject* root, Vec2 position, const char* sprite,
                  const std::string& caption, std::function<void()> onClick) {
    engine::Button* button =
        MakeButton(root, name, sprite, Place::Pinned(kCentre, position, {170, 170}), std::move(onClick));
    MakeLabel(button->gameObject(), "Caption", caption, Place::Pinned(kCentre, {0, -118}, {220, 56}),
              {36, palette::kSoftInk, true});
}

std::function<void()> StatusAction(GamePopStatus* status, void (GamePopStatus::*action)()) {
    // The same pattern as in ClosePopup, with the method as a parameter. The status component must
    // already be on the root when the buttons are built.
    engine::Ref<GamePopStatus> ref(status);
    return [ref, action] {
        if (GamePopStatus* target = ref.Get()) (target->*action)();
    };
}

void Stars(GameObject* root) {
    GameObject* content = MakeNode(root, "Content", Place::Pinned(kCentre, {0, 140}, {740, 300}));
    GameObject* stars = MakeNode(content, "Stars", Place::Pinned(kCentre, {0, 0}, {740, 300}));
    const struct { float x, y, size; } places[3] = {{-210, -10, 170}, {0, 36, 220}, {210, -10, 170}};
    for (int i = 0; i < 3; ++i) {
        GameObject* star =
            MakeNode(stars, "Star " + std::to_string(i + 1),
                     Place::Pinned(kCentre, {places[i].x, places[i].y}, {places[i].size, places[i].size}));
        AddImage(star, GamePopStatus::kStarMissed);
    }
}

GameObject* ResultPopup(bool win) {
    GameObject* root = win ? PopupRoot("GameWinPopup", {820, 910}, "Images/UI/Popups/PanelWin")
                           : PopupRoot("GameLosePopup", {820, 820}, "Images/UI/Popups/PanelLose");
    auto* status = root->AddComponent<GamePopStatus>();
    if (win) {
        MakeImage(root, "Ray", "Images/UI/Popups/Ray", Place::Pinned(kCentre, {0, 150}, {560, 560}),
                  Color(1, 1, 1, 0.8f));
        Stars(root);
    }
    MakeTitleRibbon(root, Text(win ? "winTitle" : "loseTitle"), kTitleFromTop);
    if (!win)
        MakeLabel(root, "Body", Text("loseBody"), Place::Pinned(kCentre, {0, 140}, {660, 150}),
                  {46, palette::kSoftInk, false});
    GameObject* score =
        MakeNode(root, "ScoreLabel", Place::Pinned(kCentre, {0, win ? -60.0f : -10.0f}, {660, 100}));
    status->scoreLabel = AddLabel(score, "", {60, palette::kInk, true});

    const float row = win ? -250 : -200;
    if (win) {
        ActionButton("MenuBtn", root, {-220, row}, "Images/UI/Buttons/Menu", Text("menu"),
                     StatusAction(status, &GamePopStatus::ChooseLevel));
        ActionButton("RestartBtn", root, {0, row}, "Images/UI/Buttons/Restart", Text("restart"),
                     StatusAction(status, &GamePopStatus::RestartGame));
        ActionButton("NextBtn", root, {220, row}, "Images/UI/Buttons/Next", Text("next"),
                     StatusAction(status, &GamePopStatus::NextLevel));
    } else {
        ActionButton("MenuBtn", root, {-150, row}, "Images/UI/Buttons/Menu", Text("menu"),
                     StatusAction(status, &GamePopStatus::ChooseLevel));
        ActionButton("RestartBtn", root, {150, row}, "Images/UI/Buttons/Restart", Text("restart"),
                     StatusAction(status, &GamePopStatus::RestartGame));
    }
    return root;
}

// A lone number reads as nothing: a caption says it counts this level's
// pauses. Beside Resume, the way out: start the level again, or the map.
GameObject* PausePopup() {
    GameObject* root = PopupRoot("GamePausePopup", {780, 900}, "Images/UI/Popups/PanelPause");
    auto* pause = root->AddComponent<GamePopup>();
    auto* texts = root->AddComponent<SuspendPopupObject>();
    texts->titleLabel = MakeTitleRibbon(root, "", kTitleFromTop);
    MakeLabel(root, "SuspendCaption", Text("pauseCount"), Place::Pinned(kCentre, {0, 218}, {660, 60}),
              {40, palette::kSoftInk, true});
    // The background copy of the count sits a little down and right: a soft
    // shadow under the number.
    GameObject* bgNumber = MakeNode(root, "SuspendBgNum", Place::Pinned(kCentre, {10, 80}, {600, 200}));
    texts->suspendBgNumLabel =
        AddLabel(bgNumber, "", {150, Color(palette::kInk.r, palette::kInk.g, palette::kInk.b, 0.2f), true});
    GameObject* number = MakeNode(root, "SuspendNum", Place::Pinned(kCentre, {0, 90}, {600, 200}));
    texts->suspendNumLabel = AddLabel(number, "", {150, palette::kInk, true});

    engine::Ref<GamePopup> pauseRef(pause);
    std::function<void()> close = [pauseRef, closePopup = CloseAction(root)] {
        if (GamePopup* target = pauseRef.Get()) target->Close();
        closePopup();
    };
    engine::Button* resume = MakeCaptionButton(root, "ContinueBtn", "Images/UI/Buttons/WideGreen",
                                               Place::Centre({0, -75}, {420, 140}), "", 50, close);
    texts->continueLabel = resume->gameObject()->FindChild("Text")->GetComponent<engine::Label>();
    // High enough that the captions under the buttons clear the panel's rim.
    ActionButton("RestartBtn", root, {-150, -250}, "Images/UI/Buttons/Restart", Text("restart"),
                 [] { SceneTransitionAnimation::LoadLevel("GameScene"); });
    ActionButton("MenuBtn", root, {150, -250}, "Images/UI/Buttons/Menu", Text("menu"),
                 [] { SceneTransitionAnimation::LoadLevel("LevelScene"); });
    MakeCloseButton(root, kCloseFromTopRight, close);
    return root;
}

// The content component arrives with the ads code: the game scene has its
// ads link install it on each new popup (GameSceneAds::InstallExchange), and
// it binds "WatchAdBtn" and writes "NoticeLabel".
GameObject* ExchangePopup() {
    GameObject* root = PopupRoot("GameExchangePopup", {780, 740}, "Images/UI/Popups/PanelExchange");
    MakeTitleRibbon(root, Text("exchangeTitle"), kTitleFromTop);
    MakeImage(root, "VideoBadge", "Images/UI/Props/VideoBadge", Place::Pinned(kCentre, {0, 120}, {150, 150}));
    // Wide enough for a Chinese offer on one line, so no prop name is cut in two.
    MakeLabel(root, "NoticeLabel", Text("exchangeBody"), Place::Pinned(kCentre, {0, -40}, {700, 160}),
              {40, palette::kSoftInk, false});
    MakeCaptionButton(root, "WatchAdBtn", "Images/UI/Buttons/WideOrange",
                      Place::Centre({0, -220}, {420, 140}), Text("shopWatchVideo"), 50);
    MakeCloseButton(root, kCloseFromTopRight);
    return root;
}

// The game places the burst at a fifth of its size; its picture is drawn
// twice as large below that, so the burst reads on a 3 x 3 board's large
// cells and, fading as it grows, stays small enough on the biggest boards.
GameObject* Explosion() {
    GameObject* burst = engine::CreateObject("Explosion");
    GameObject* picture = engine::CreateObject("Burst");
    picture->SetParent(burst, false);
    // The factor is on the child, so setting the root's scale doesn't overwrite it: a root at 0.2
    // shows the picture at 0.4.
    picture->localScale = {2, 2, 1};
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = 6;
    // The component is on the root while the renderer is on the child, so it has to find the
    // renderer below itself.
    auto* frames = burst->AddComponent<ExplosionBurst>();
    // Adds the paths Explosion0 to Explosion5 in rising order, which is the order of the frames in
    // the list.
    for (int i = 0; i < 6; ++i)
        frames->framePaths.push_back("Images/UI/Effects/Explosion" + std::to_string(i));
    return burst;
}

}  // namespace

void RegisterGameSceneTemplates() {
    // Win and lose share one builder and differ by the flag alone, so a lambda fixes it for each
    // name. The other templates need no argument and are passed as plain functions.
    engine::Templates::Register(kWinPopup, [] { return ResultPopup(true); });
    engine::Templates::Register(kLosePopup, [] { return ResultPopup(false); });
    engine::Templates::Register(kPausePopup, PausePopup);
    engine::Templates::Register(kExchangePopup, ExchangePopup);
    engine::Templates::Register(kExplosion, Explosion);
}

}  // namespace PZMGame::game_scene
