// "LevelScene": the level map. A vertical scroll view over nine stacked map
// sections (Map1 at the bottom, Map9 at the top), each 1080 x 2000 canvas
// units with its own picture and a "LevelBtns" container centred on it; the
// top strip with the way home and the settings; the two audio switches at
// the bottom right.
#include <string>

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
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/shell/fit_content_width.h"
#include "game/shell/level_map_focus.h"
#include "game/shell/level_map_tables.h"
#include "game/shell/level_scene_obj.h"
#include "game/shell/scene_transition_manager.h"

namespace content {

namespace {

constexpr float kSectionHeight = 2000;
constexpr float kSectionWidth = 1080;
constexpr float kTopStrip = 180;

struct MapParts {
    engine::GameObject* viewport = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

MapParts BuildMap(engine::GameObject* canvas) {
    engine::GameObject* view = MakeNode(canvas, "ScrollView", Place::Fill(0, 0, 0, kTopStrip - 20));
    // A clear picture over the whole view catches drags that start between buttons.
    MakeImage(view, "DragArea", "", Place::Fill(), engine::Color::clear())->raycastTarget = true;
    engine::GameObject* viewport = MakeNode(view, "Viewport", Place::Fill());
    viewport->AddComponent<engine::RectMask>();

    Place contentPlace;
    contentPlace.anchorMin = contentPlace.anchorMax = {0.5f, 1};
    contentPlace.pivot = {0.5f, 1};
    contentPlace.size = {kSectionWidth, kSectionHeight * PZMGame::LevelMap::kSections};
    engine::GameObject* content = MakeNode(viewport, "Content", contentPlace);
    content->AddComponent<PZMGame::FitContentWidth>()->designWidth = kSectionWidth;
    for (int section = 1; section <= PZMGame::LevelMap::kSections; ++section) {
        const std::string name = "Map" + std::to_string(section);
        const float centreY = kSectionHeight * (static_cast<float>(section) - 0.5f);
        engine::GameObject* map =
            MakeNode(content, name, Place::At({0.5f, 0}, {0, centreY}, {kSectionWidth, kSectionHeight}));
        MakeImage(map, "Bg", "Images/UI/Map/MapSection" + std::to_string(section), Place::Fill());
        MakeNode(map, "LevelBtns", Place::Centre({0, 0}, {kSectionWidth, kSectionHeight}));
    }

    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->viewport = viewport->GetComponent<engine::RectTransform>();
    scroll->vertical = true;
    scroll->horizontal = false;
    scroll->scrollSensitivity = 120;
    return {viewport, scroll};
}

void BuildTopStrip(engine::GameObject* canvas) {
    Place strip;
    strip.anchorMin = {0, 1};
    strip.anchorMax = {1, 1};
    strip.pivot = {0.5f, 1};
    strip.size = {0, kTopStrip};
    engine::Image* bar = MakeImage(canvas, "TopBar", "Images/UI/Bars/LevelTopBar", strip);
    bar->raycastTarget = true;  // taps on the strip do not reach the map
    engine::Button* home = MakeButton(bar->gameObject(), "HomeBtn", "Images/UI/Buttons/Home",
                                      Place::At({0, 0.5f}, {100, 0}, {130, 130}));
    auto* toHome = home->gameObject()->AddComponent<PZMGame::SceneTransitionManager>();
    toHome->scene = "HomeScene";
    engine::Ref<PZMGame::SceneTransitionManager> go(toHome);
    home->onClick.AddListener([go] {
        if (go) go->PerformTransition();
    });
    engine::Label* coins = MakeLabel(bar->gameObject(), "Title", "PZM", Place::Centre({0, 0}, {600, 100}),
                                     {70, palette::kTitle, true});
    (void)coins;
    MakePopupButton(bar->gameObject(), "SettingsBtn", "Images/UI/Buttons/Settings",
                    Place::At({1, 0.5f}, {-100, 0}, {130, 130}), "", kSettingsPopup);
}

void BuildLevelScene() {
    MakeMainCamera();
    engine::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Background", "Images/UI/Backgrounds/LevelBg", Place::Fill());
    const MapParts map = BuildMap(canvas);
    BuildTopStrip(canvas);

    engine::GameObject* audio = MakeNode(canvas, "RightBottomAudioBtn", Place::At({1, 0}, {-110, 220}, {140, 300}));
    engine::GameObject* effects = MakeAudioSwitch(audio, "AcctionAudio", true, Place::Centre({0, 75}, {130, 130}));
    engine::GameObject* music = MakeAudioSwitch(audio, "BgmAudio", false, Place::Centre({0, -75}, {130, 130}));

    MakePopupCanvas("HomeScene");
    engine::GameObject* sceneObject = engine::CreateObject("LevelSceneObject");
    auto* levels = sceneObject->AddComponent<PZMGame::LevelSceneObj>();
    levels->actionAudioBtn = effects;
    levels->bgAudioBtn = music;
    levels->viewportObj = map.viewport;
    // After the level scene object, so it starts once the buttons exist.
    sceneObject->AddComponent<PZMGame::LevelMapFocus>()->scrollRect = map.scroll;
    MakeMusicPlayer();
#ifdef PZM_HAVE_ONLINE
    MakeOnlineServices();
#endif
}

}  // namespace

void RegisterLevelScene() { engine::SceneManager::Register("LevelScene", BuildLevelScene); }

}  // namespace content
