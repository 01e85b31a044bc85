// The game scene's objects: camera and backdrop, the bars, the opening
// caption, the popup canvas and the controller on "GameDataObject".
#include "content/game_scene.h"

#include <memory>

#include "content/online_content.h"
#include "content/ui_kit.h"
#include "engine/core/animator.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/online/game_scene_ad_link.h"
#include "game/play/camera_backdrop.h"
#include "game/play/game_scene_manager.h"
#include "game/play/narrow_screen_fit.h"
#include "game/play/time_ring_text.h"
#include "game/shell/stage_opening.h"

namespace PZMGame::game_scene {

namespace {

using namespace content;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The rect transform is ensured before the canvas is added. The bars use order 0 and the popups
// order 10, which puts an open popup above the bars.
engine::Canvas* AddCanvas(GameObject* object, int sortingOrder) {
    engine::EnsureRectTransform(object);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;  // height: bars keep their share of the view
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<NarrowScreenFit>();  // ... unless the screen is narrower than any phone
    return canvas;
}

// The controller, which is made after the buttons that call it: they hold
// this reference (the editor's object reference), set once it exists.
using ControllerRef = std::shared_ptr<engine::Ref<GameSceneManager>>;

// The closure shares the reference and looks the controller up at the time of the tap, not when
// the button is made. A tap before the controller is set, or after it is gone, therefore does
// nothing.
std::function<void()> Call(const ControllerRef& controller, void (GameSceneManager::*operation)()) {
    return [controller, operation] {
        if (GameSceneManager* target = controller->Get()) (target->*operation)();
    };
}

// Carries the pieces the controller will need from the builders to BuildGameScene, which copies
// them into its fields. The pointers do not own anything: the objects belong to the scene.
struct TopBarParts {
    GameObject* bar = nullptr;
    std::array<engine::Image*, 4> goalImages{};
    std::array<engine::Label*, 4> goalCounts{};
    engine::Label* level = nullptr;
    engine::Label* score = nullptr;
    GameObject* removedCounter = nullptr;
};

// Hands the text's label back through the last argument, which must not be null. The text
// stretches with the pill but is 24 units narrower, so a 300 unit pill leaves 276 for the words.
void BuildInfoPill(GameObject* parent, const char* name, Anchor anchor, Vec2 position, Vec2 size,
                   engine::Label** label) {
    GameObject* pill = MakeNode(parent, name, Place::Pinned(anchor, position, size));
    AddImage(pill, "Images/UI/Game/InfoPill");
    GameObject* text = MakeNode(pill, "Text", Place::Pinned(kStretch, {0, 2}, {-24, 0}));
    *label = AddLabel(text, "", {38, Color::white(), true});
}

void BuildGoals(GameObject* bar, TopBarParts& parts) {
    // Four slots of 104 with three gaps of 8 make 440 units. The step of 112 below is slot plus
    // gap: the last slot starts at 336 and ends at 440, so a change of slot size has to be made in
    // all these places.
    GameObject* goals = MakeNode(bar, "Goals", Place::Pinned(kTopLeft, {24, -136}, {4 * 104 + 3 * 8, 200}));
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = MakeNode(goals, "Goal" + std::to_string(i + 1),
                                    Place::Pinned(kTopLeft, {static_cast<float>(i) * 112, 0}, {104, 104}));
        AddImage(slot, "Images/UI/Game/GoalSlot");
        GameObject* animal = MakeNode(slot, "Animal", Place::Pinned(kCentre, {0, 0}, {88, 88}));
        // Starts without a picture, as the level's goals are not known here; the controller
        // receives these images and the counts below. Keeping the aspect lets animals of different
        // shapes fit the same square undistorted.
        parts.goalImages[static_cast<size_t>(i)] = AddImage(animal, "");
        parts.goalImages[static_cast<size_t>(i)]->preserveAspect = true;
        // Hangs below its slot: the centre is 82 under the slot's centre, so the 52 high text
        // begins 4 units beneath the slot's lower edge.
        GameObject* count = MakeNode(slot, "Count", Place::Pinned(kCentre, {0, -82}, {104, 52}));
        parts.goalCounts[static_cast<size_t>(i)] = AddLabel(count, "", {36, palette::kCream, true});
    }
}

// Children are drawn in the order they are made, so back, fill, clock and digits must be created
// in this order for the number to end up on top.
void BuildTimeRing(GameObject* bar) {
    GameObject* ring = MakeNode(bar, "TimeRing", Place::Pinned(kTopRight, {-24, -124}, {200, 200}));
    AddImage(ring, "Images/UI/TimeBar/TimeRingBack");
    GameObject* fill = MakeNode(ring, "CircleBarAnimation", Place::Pinned(kStretch, {0, 0}, {0, 0}));
    engine::Image* bar01 = AddImage(fill, "Images/UI/TimeBar/TimeRingFill");
    // The ring is one picture shown as a sector that begins at the top and runs clockwise;
    // fillAmount 1 shows it whole, 0.25 would show the first quarter.
    bar01->type = engine::ImageType::Filled;
    bar01->fillMethod = engine::FillMethod::Radial360;
    bar01->fillOrigin = engine::FillOrigin360::Top;
    bar01->fillClockwise = true;
    bar01->fillAmount = 1;
    GameObject* clock = MakeNode(ring, "Clock", Place::Pinned(kCentre, {0, 0}, {92, 92}));
    // Drawn at about a third of full strength, so that the seconds over it stay readable.
    AddImage(clock, "Images/UI/TimeBar/TimeClock", Color(1, 1, 1, 0.35f));
    GameObject* seconds = MakeNode(ring, "Seconds", Place::Pinned(kCentre, {0, 2}, {150, 90}));
    AddLabel(seconds, "", {62, Color::white(), true});
    seconds->AddComponent<TimeRingText>();
}

// The number's label sits on the returned object itself and the caption on a child, so whoever
// holds the object reaches the number directly and hides both by switching it off. The time ring
// takes the span from 24 to 224 units off the right edge; starting at 236 leaves a gap of 12.
GameObject* BuildRemovedCounter(GameObject* bar) {
    GameObject* counter = MakeNode(bar, "RemovedCount", Place::Pinned(kTopRight, {-236, -146}, {176, 90}));
    GameObject* caption = MakeNode(counter, "Caption", Place::Pinned(kCentre, {0, -72}, {220, 48}));
    AddLabel(caption, "", {30, palette::kCream, false});
    AddLabel(counter, "0", {76, Color::white(), true});
    return counter;
}

TopBarParts BuildTopBar(GameObject* canvas, const ControllerRef& controller) {
    TopBarParts parts;
    // Anchored to both upper corners, so a width of 0 means no difference from the canvas width,
    // and the pivot on the upper edge makes the bar hang down by kTopBarHeight.
    parts.bar =
        MakeNode(canvas, "TopBar", Place::Pinned({{0, 1}, {1, 1}, {0.5f, 1}}, {0, 0}, {0, kTopBarHeight}));
    // The last argument lets the bar take the taps that land on it, so they do not reach what lies
    // behind.
    AddImage(parts.bar, "Images/UI/Bars/TopBar", Color::white(), true);
    // At this point the controller reference is still empty; Call only stores it for later.
    MakeButton(parts.bar, "PauseBtn", "Images/UI/Buttons/Pause",
               Place::Pinned(kTopLeft, {24, -24}, {112, 112}),
               Call(controller, &GameSceneManager::GamePause));
    BuildInfoPill(parts.bar, "LevelPill", kTopLeft, {152, -36}, {300, 88}, &parts.level);
    BuildInfoPill(parts.bar, "ScorePill", kTopRight, {-24, -36}, {380, 88}, &parts.score);
    BuildGoals(parts.bar, parts);
    BuildTimeRing(parts.bar);
    parts.removedCounter = BuildRemovedCounter(parts.bar);
    return parts;
}

// One prop button: the object itself takes the tap (so scripts and tests
// press it by name); "Button", "Icon" and the count badge are its pictures.
GameObject* BuildPropButton(const char* name, GameObject* panel, float x, const char* icon,
                            std::function<void()> onClick) {
    GameObject* prop = MakeNode(panel, name, Place::Pinned(kCentre, {x, 12}, {190, 190}));
    // Fully transparent yet open to taps: the area that reacts is the whole 190 unit square,
    // slightly larger than the 180 unit picture.
    AddImage(prop, "", Color::clear(), true);
    auto* button = prop->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    MakeImage(prop, "Button", "Images/UI/Props/PropButton", Place::Pinned(kCentre, {0, 0}, {180, 180}));
    MakeImage(prop, "Icon", icon, Place::Pinned(kCentre, {0, 4}, {116, 116}));
    // Sits on the upper right corner: with its centre at 64 and half its size 34, it reaches 98, 3
    // units past the prop's edge at 95.
    GameObject* badge = MakeNode(prop, "CircleBg", Place::Pinned(kCentre, {64, 64}, {68, 68}));
    GameObject* outer = MakeNode(badge, "Circle", Place::Pinned(kStretch, {0, 0}, {0, 0}));
    AddImage(outer, "Images/UI/Props/CountBadgeOuter");
    // A child of the outer circle and of the same name, so a search by name has to go through the
    // badge level by level to tell the two apart.
    MakeImage(outer, "Circle", "Images/UI/Props/CountBadgeInner", Place::Pinned(kCentre, {0, 0}, {56, 56}));
    MakeLabel(badge, "Text", "0", Place::Pinned(kStretch, {0, 1}, {0, 0}), {34, Color::white(), true});
    return prop;
}

struct BottomBarParts {
    GameObject* bar = nullptr;
    GameObject* refresh = nullptr;
    GameObject* autoConnect = nullptr;
    GameObject* bomb = nullptr;
};

BottomBarParts BuildBottomBar(GameObject* canvas, const ControllerRef& controller) {
    // With kBottomBarHeight at 273 the rim spans 273 to 285 units above the screen's lower edge.
    // The panel hangs from the rim's lower edge by its own top and is 273 high, so it ends exactly
    // at the bottom of the screen. Moving the bar moves the panel and the props with it.
    BottomBarParts parts;
    // The bar's own rectangle is a thin rim lying on top of the props' panel:
    // its lower edge is where the board's band ends.
    parts.bar = MakeNode(canvas, "BottomBar",
                         Place::Pinned({{0, 0}, {1, 0}, {0.5f, 0}}, {0, kBottomBarHeight}, {0, 12}));
    GameObject* panel = MakeNode(parts.bar, "Panel",
                                 Place::Pinned({{0, 0}, {1, 0}, {0.5f, 1}}, {0, 0}, {0, kBottomBarHeight}));
    AddImage(panel, "Images/UI/Bars/BottomBar", Color::white(), true);
    // The three props stand 290 units apart from centre to centre, which leaves 100 units between
    // their tap areas.
    parts.refresh = BuildPropButton("RefreshBtn", panel, -290, "Images/UI/Props/IconReshuffle",
                                    Call(controller, &GameSceneManager::RefreshMap));
    parts.autoConnect = BuildPropButton("AutoConnectBtn", panel, 0, "Images/UI/Props/IconAutoMatch",
                                        Call(controller, &GameSceneManager::AutoConnnect));
    parts.bomb = BuildPropButton("UseBombBtn", panel, 290, "Images/UI/Props/IconBomb",
                                 Call(controller, &GameSceneManager::UseBomb));
    return parts;
}

// The level caption: a ribbon that pops in, holds and shrinks away; the end
// of that animation tells the controller to show the board.
engine::Label* BuildOpeningCaption(GameObject* canvas) {
    GameObject* ribbon = MakeNode(canvas, "OpeningRibbon", Place::Pinned(kCentre, {0, 120}, {760, 178}));
    AddImage(ribbon, "Images/UI/Popups/TitleRibbon");
    GameObject* labelObject = MakeNode(ribbon, "BeginStageLabel", Place::Pinned(kStretch, {0, 14}, {0, 0}));
    engine::Label* label = AddLabel(labelObject, "", {88, Color::white(), true});
    auto* opening = labelObject->AddComponent<StageOpening>();
    // The animator is on the ribbon and not on the label, so that scaling the ribbon carries the
    // text along.
    auto* animator = ribbon->AddComponent<engine::Animator>();
    animator->AddState("Show", [](GameObject& object) {
        // Scaled to nothing before the first tween runs, or the ribbon could show at full size for
        // a moment. The z scale stays 1 throughout.
        object.localScale = {0, 0, 1};
        engine::TweenSequence show = engine::TweenSequence::Create();
        // The steps run one after another: 0.28 s up past full size, 0.12 s back to it, 1 s of
        // rest and 0.22 s away, 1.62 s in all. The board waits for that sum, so a longer caption
        // delays the start of play.
        show.Append(engine::Tween::Scale(&object, engine::Vec3{1.12f, 1.12f, 1}, 0.28f)
                        .SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::Scale(&object, engine::Vec3{1, 1, 1}, 0.12f))
            .AppendInterval(1.0f)
            .Append(
                engine::Tween::Scale(&object, engine::Vec3{0, 0, 1}, 0.22f).SetEase(engine::Ease::InBack));
        return show;
    });
    // Weak references in place of raw pointers, since either object may be destroyed before the
    // animation ends. The ribbon needs one of its own because it can no longer be reached through
    // the label once the label is gone.
    engine::Ref<StageOpening> openingRef(opening);
    engine::ObjectRef ribbonRef(ribbon);
    animator->AddStateEndEvent("Show", [openingRef, ribbonRef] {
        if (StageOpening* target = openingRef.Get()) target->OpeningAnimationComplete();
        // The caption's label is gone now; its ribbon has shrunk away too.
        if (engine::GameObject* shrunk = ribbonRef.Get()) shrunk->SetActive(false);
    });
    // Comes after the state and its end event are added, so that the state named here is complete.
    animator->SetDefaultState("Show");
    return label;
}

}  // namespace

void BuildGameScene() {
    GameObject* cameraObject = engine::CreateObject("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the height of the view: 10 world units match the 1920 canvas units, so the band between
    // the bars, 1920 - 380 - 273 = 1267 units, comes to 6.6 world units. Another size here would
    // no longer fit the level files.
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromBytes(206, 232, 246);

    GameObject* backdrop = engine::CreateObject("Backdrop");
    auto* backdropRenderer = backdrop->AddComponent<engine::SpriteRenderer>();
    backdropRenderer->sprite = engine::Resources::LoadSprite("Images/UI/Backgrounds/GameBg");
    // Far below the other sprites, such as the explosion's 6, so the backdrop stays behind the
    // board.
    backdropRenderer->sortingOrder = -100;
    backdrop->AddComponent<CameraBackdrop>();

    GameObject* canvas = engine::CreateObject("GameCanvas");
    AddCanvas(canvas, 0);
    // The bottom bar first: the top bar's ticking clock is then the last thing
    // of the bars drawn, and everything before it stays alike between moves.
    const auto controller = std::make_shared<engine::Ref<GameSceneManager>>();
    // Both bars get the still empty reference; it is filled further down, once the controller
    // exists, and their buttons see it because they share the same object.
    BottomBarParts bottom = BuildBottomBar(canvas, controller);
    TopBarParts top = BuildTopBar(canvas, controller);
    engine::Label* opening = BuildOpeningCaption(canvas);

    GameObject* popupCanvas = engine::CreateObject("PopupCanvas");
    AddCanvas(popupCanvas, 10);

    // Last, so that the canvases exist when the controller reads the bars.
    GameObject* dataObject = engine::CreateObject("GameDataObject");
    // Setting the shared reference right after this brings the buttons to life: until then their
    // taps find no controller.
    auto* manager = dataObject->AddComponent<GameSceneManager>();
    *controller = manager;
    manager->ads = dataObject->AddComponent<online::GameSceneAdLink>();

    // The controller numbers its goal fields from 1 while the arrays count from 0, so slot i goes
    // to field i + 1. Image and count of one slot must keep the same number, or an animal would
    // show another one's count.
    manager->topAnimationImage1 = top.goalImages[0];
    manager->topAnimationImage2 = top.goalImages[1];
    manager->topAnimationImage3 = top.goalImages[2];
    manager->topAnimationImage4 = top.goalImages[3];
    manager->topAnimationNumText1 = top.goalCounts[0];
    manager->topAnimationNumText2 = top.goalCounts[1];
    manager->topAnimationNumText3 = top.goalCounts[2];
    manager->topAnimationNumText4 = top.goalCounts[3];
    manager->beginStageAnimationLabel = opening;
    // These are templates to make popups from, not objects of the scene. They are looked up by
    // name, so RegisterGameSceneTemplates has to run before the scene is built.
    manager->winPrefabObject = engine::Templates::Get(kWinPopup);
    manager->losePrefabObject = engine::Templates::Get(kLosePopup);
    manager->pausePrefabObject = engine::Templates::Get(kPausePopup);
    manager->exchangeObject = engine::Templates::Get(kExchangePopup);
    manager->explosionObject = engine::Templates::Get(kExplosion);
    // The counter and the three props are handed over as whole objects, unlike the level and
    // score, which are passed as labels.
    manager->removedCountObject = top.removedCounter;
    manager->refreshBtnObject = bottom.refresh;
    manager->autoConnnectBtnObject = bottom.autoConnect;
    manager->useBombBtnObject = bottom.bomb;
    manager->levelLabel = top.level;
    manager->scoreLabel = top.score;
    manager->topBar = top.bar;
    manager->bottomBar = bottom.bar;
    // The services normally arrive from the home scene; a game started
    // straight into a level gets them here.
    content::MakeOnlineServices();
}

// BuildGameScene is only stored here and runs when the scene is loaded by its name. The templates
// are registered first, so they are ready by the time the builder asks for them.
void RegisterGameScene() {
    RegisterGameSceneTemplates();
    engine::SceneManager::Register(kSceneName, BuildGameScene);
}

}  // namespace PZMGame::game_scene
