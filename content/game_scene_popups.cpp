// The game scene's templates: win, lose, pause and exchange popups, and the
// explosion burst.
#include "content/game_scene.h"
#include "content/game_scene_widgets.h"
#include "engine/core/animator.h"
#include "engine/core/objects.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/pzm_data.h"
#include "game/play/explosion_burst.h"
#include "game/popup/game_pop_status.h"
#include "game/popup/game_popup.h"
#include "game/popup/popup_object.h"
#include "game/popup/suspend_popup_object.h"
#include "game/shell/scene_transition_animation.h"

namespace PZMGame::game_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

std::string Text(const char* key) {
    return PZMData::localStringByKey(key);
}

// The root every popup shares: its panel (which takes the taps that land on
// it), the popup component and the "Open" / "Close" animation.
GameObject* PopupRoot(const char* name, Vec2 size, const char* panel) {
    GameObject* root = Node(name, nullptr, kCentre, {0, 0}, size);
    AddImage(root, panel, Color::white(), true);
    root->AddComponent<PopupObject>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("Open", engine::Animator::ScaleIn(0.32f));
    animator->AddState("Close", engine::Animator::ScaleOut(0.2f));
    animator->SetDefaultState("Open");
    return root;
}

void Title(GameObject* root, const std::string& text, float y) {
    AddLabel(Node("Title", root, kCentre, {0, y}, {700, 110}), text, {64, Color::white(), true});
}

std::function<void()> ClosePopup(GameObject* root) {
    engine::Ref<PopupObject> popup(root->GetComponent<PopupObject>());
    return [popup] {
        if (PopupObject* target = popup.Get()) target->Close();
    };
}

// A round action button with its caption underneath.
void ActionButton(const char* name, GameObject* root, Vec2 position, const char* sprite,
                  const std::string& caption, std::function<void()> onClick) {
    engine::Button* button =
        PictureButton(name, root, kCentre, position, {170, 170}, sprite, std::move(onClick));
    AddLabel(Node("Caption", button->gameObject(), kCentre, {0, -118}, {220, 56}), caption,
             {36, kSoftInk, true});
}

std::function<void()> StatusAction(GamePopStatus* status, void (GamePopStatus::*action)()) {
    engine::Ref<GamePopStatus> ref(status);
    return [ref, action] {
        if (GamePopStatus* target = ref.Get()) (target->*action)();
    };
}

void Stars(GameObject* root) {
    GameObject* content = Node("Content", root, kCentre, {0, 140}, {740, 300});
    GameObject* stars = Node("Stars", content, kCentre, {0, 0}, {740, 300});
    const struct { float x, y, size; } places[3] = {{-210, -10, 170}, {0, 36, 220}, {210, -10, 170}};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Node("Star " + std::to_string(i + 1), stars, kCentre, {places[i].x, places[i].y},
                                {places[i].size, places[i].size});
        AddImage(star, GamePopStatus::kStarMissed);
    }
}

GameObject* ResultPopup(bool win) {
    GameObject* root = win ? PopupRoot("GameWinPopup", {820, 910}, "Images/UI/Popups/PanelWin")
                           : PopupRoot("GameLosePopup", {820, 820}, "Images/UI/Popups/PanelLose");
    auto* status = root->AddComponent<GamePopStatus>();
    const float top = win ? 455 : 410;
    if (win) {
        AddImage(Node("Ray", root, kCentre, {0, 150}, {560, 560}), "Images/UI/Popups/Ray",
                 Color(1, 1, 1, 0.8f));
        Stars(root);
    }
    Title(root, Text(win ? "winTitle" : "loseTitle"), top - 84);
    if (!win)
        AddLabel(Node("Body", root, kCentre, {0, 140}, {660, 150}), Text("loseBody"), {46, kSoftInk, false});
    GameObject* score = Node("ScoreLabel", root, kCentre, {0, win ? -60.0f : -10.0f}, {660, 100});
    status->scoreLabel = AddLabel(score, "", {60, kInk, true});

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
    GameObject* title = Node("Title", root, kCentre, {0, 364}, {600, 110});
    texts->titleLabel = AddLabel(title, "", {64, Color::white(), true});
    AddLabel(Node("SuspendCaption", root, kCentre, {0, 218}, {660, 60}), Text("pauseCount"), {40, kSoftInk, true});
    // The background copy of the count sits a little down and right: a soft
    // shadow under the number.
    GameObject* bgNumber = Node("SuspendBgNum", root, kCentre, {10, 80}, {600, 200});
    texts->suspendBgNumLabel = AddLabel(bgNumber, "", {150, Color(kInk.r, kInk.g, kInk.b, 0.2f), true});
    GameObject* number = Node("SuspendNum", root, kCentre, {0, 90}, {600, 200});
    texts->suspendNumLabel = AddLabel(number, "", {150, kInk, true});

    engine::Ref<GamePopup> pauseRef(pause);
    std::function<void()> close = [pauseRef, closePopup = ClosePopup(root)] {
        if (GamePopup* target = pauseRef.Get()) target->Close();
        closePopup();
    };
    engine::Label* caption = nullptr;
    CaptionButton("ContinueBtn", root, {0, -75}, "Images/UI/Buttons/WideGreen", "", close, &caption);
    texts->continueLabel = caption;
    ActionButton("RestartBtn", root, {-150, -270}, "Images/UI/Buttons/Restart", Text("restart"),
                 [] { SceneTransitionAnimation::LoadLevel("GameScene"); });
    ActionButton("MenuBtn", root, {150, -270}, "Images/UI/Buttons/Menu", Text("menu"),
                 [] { SceneTransitionAnimation::LoadLevel("LevelScene"); });
    PictureButton("CloseBtn", root, kTopRight, {10, 10}, {110, 110}, "Images/UI/Buttons/Close", close);
    return root;
}

// The content component arrives with the ads code; the game scene installs
// it on each new popup (GameSceneManager::SetExchangeInstaller), and it binds
// "WatchAdBtn" and writes "NoticeLabel".
GameObject* ExchangePopup() {
    GameObject* root = PopupRoot("GameExchangePopup", {780, 740}, "Images/UI/Popups/PanelExchange");
    Title(root, Text("exchangeTitle"), 284);
    AddImage(Node("VideoBadge", root, kCentre, {0, 120}, {150, 150}), "Images/UI/Props/VideoBadge");
    AddLabel(Node("NoticeLabel", root, kCentre, {0, -40}, {660, 160}), Text("exchangeBody"),
             {46, kSoftInk, false});
    CaptionButton("WatchAdBtn", root, {0, -220}, "Images/UI/Buttons/WideOrange", Text("shopWatchVideo"), {});
    PictureButton("CloseBtn", root, kTopRight, {10, 10}, {110, 110}, "Images/UI/Buttons/Close",
                  ClosePopup(root));
    return root;
}

// The game places the burst at a fifth of its size; its picture is drawn
// twice as large below that, so the burst reads on a 3 x 3 board's large
// cells and, fading as it grows, stays small enough on the biggest boards.
GameObject* Explosion() {
    GameObject* burst = engine::CreateObject("Explosion");
    GameObject* picture = engine::CreateObject("Burst");
    picture->SetParent(burst, false);
    picture->localScale = {2, 2, 1};
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = 6;
    auto* frames = burst->AddComponent<ExplosionBurst>();
    for (int i = 0; i < 6; ++i)
        frames->framePaths.push_back("Images/UI/Effects/Explosion" + std::to_string(i));
    return burst;
}

}  // namespace

void RegisterGameSceneTemplates() {
    engine::Templates::Register(kWinPopup, [] { return ResultPopup(true); });
    engine::Templates::Register(kLosePopup, [] { return ResultPopup(false); });
    engine::Templates::Register(kPausePopup, PausePopup);
    engine::Templates::Register(kExchangePopup, ExchangePopup);
    engine::Templates::Register(kExplosion, Explosion);
}

}  // namespace PZMGame::game_scene
