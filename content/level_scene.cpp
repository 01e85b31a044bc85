// "LevelScene": the level map. A vertical scroll view over nine stacked map
// sections (Map1 at the bottom, Map9 at the top), each 1080 x 2000 canvas
// units with its own picture (all pictures in one layer under the buttons)
// and a "LevelBtns" container centred on it; the
// top strip with the way home and the settings; the two audio switches at
// the bottom right.
#include <string>

#include "content/shell_popups.h"
#include "content/shell_scene_parts.h"
#include "content/templates.h"
#include "content/online_content.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/shell/breathing_pulse.h"
#include "game/shell/current_level_marker.h"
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

// Level 10 sits 147 units above the first section's top and level 11 212
// units above the second section's bottom: stacked edge to edge they would
// overlap. The first section gets a bridge of this height above its picture,
// drawn from the picture's top rows stretched (there the path runs straight
// up the middle, so the stretch continues it into the next section).
constexpr float kBridgeHeight = 320;
constexpr float kBridgeSourceRows = 3;  // rows of the half-size picture: its very top, clear of decoration

// Bottom edge of a section's picture above the content's bottom.
float SectionBottom(int section) {
    return section == 1 ? 0 : kSectionHeight * static_cast<float>(section - 1) + kBridgeHeight;
}

Place SectionPlace(int section) {
    return Place::At({0.5f, 0}, {0, SectionBottom(section) + kSectionHeight / 2}, {kSectionWidth, kSectionHeight});
}

void BuildBridge(engine::GameObject* pictures) {
    std::shared_ptr<engine::Sprite> first = LoadSprite("Images/UI/Map/MapSection1");
    engine::Image* bridge = MakeImage(pictures, "Bridge", "",
                                      Place::At({0.5f, 0}, {0, kSectionHeight + kBridgeHeight / 2},
                                                {kSectionWidth, kBridgeHeight + 4}));
    if (!first || !first->texture) return;
    const float w = static_cast<float>(first->texture->width());
    const float h = static_cast<float>(first->texture->height());
    // textureRect counts rows from the bottom: the top rows end at h.
    bridge->sprite = engine::Sprite::Create(first->texture, {0, h - kBridgeSourceRows, w, kBridgeSourceRows});
    bridge->sprite->name = "Images/UI/Map/MapSection1";
}

// Where two section pictures meet, the lower one's top row fades up into
// the upper picture, so the landscapes blend instead of meeting at a hard line.
constexpr float kSeamFadeHeight = 180;
constexpr int kSeamFadeRows = 32;

std::shared_ptr<engine::Sprite> SeamFade(const engine::Texture& lower) {
    const int width = lower.width();
    auto fade = engine::Texture::Create(width, kSeamFadeRows, "SeamFade");
    for (int x = 0; x < width; ++x) {
        const engine::Color edge = lower.GetPixel(x, 0);  // the top row
        for (int row = 0; row < kSeamFadeRows; ++row) {
            const float t = static_cast<float>(row) / static_cast<float>(kSeamFadeRows - 1);  // 1 at the seam
            fade->SetPixel(x, row, {edge.r, edge.g, edge.b, edge.a * t * t});
        }
    }
    fade->Apply();
    return engine::Sprite::FromTexture(fade);
}

void BuildSeamFades(engine::GameObject* pictures) {
    for (int upper = 2; upper <= PZMGame::LevelMap::kSections; ++upper) {
        std::shared_ptr<engine::Sprite> below = LoadSprite("Images/UI/Map/MapSection" + std::to_string(upper - 1));
        if (!below || !below->texture) continue;
        engine::Image* fade = MakeImage(pictures, "Seam" + std::to_string(upper), "",
                                        Place::At({0.5f, 0}, {0, SectionBottom(upper) + kSeamFadeHeight / 2},
                                                  {kSectionWidth, kSeamFadeHeight}));
        fade->sprite = SeamFade(*below->texture);
    }
}

// A warm glow behind the player's current level and a pointer bouncing above
// it; the marker moves onto that level's button when the scene starts.
void BuildCurrentLevelMarker(engine::GameObject* parent) {
    engine::GameObject* marker = MakeNode(parent, "CurrentLevelMarker", Place::Centre({0, 0}, {160, 200}));
    engine::Image* glow = MakeImage(marker, "Glow", "Images/UI/Map/CurrentGlow", Place::Centre({0, 16}, {270, 270}));
    auto* breath = glow->gameObject()->AddComponent<PZMGame::BreathingPulse>();
    breath->amplitude = 0.12f;
    breath->period = 1.2f;
    engine::Image* pointer = MakeImage(marker, "Pointer", "Images/UI/Map/CurrentMarker", Place::Centre({0, 148}, {96, 96}));
    marker->AddComponent<PZMGame::CurrentLevelMarker>()->pointer = pointer->gameObject();
}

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
    contentPlace.size = {kSectionWidth, kSectionHeight * PZMGame::LevelMap::kSections + kBridgeHeight};
    engine::GameObject* content = MakeNode(viewport, "Content", contentPlace);
    content->AddComponent<PZMGame::FitContentWidth>()->designWidth = kSectionWidth;
    // The pictures first, in a layer of their own: the top button of a
    // section may reach above its section, and must not vanish under the
    // picture of the next one.
    engine::GameObject* pictures = MakeNode(content, "Pictures", Place::Fill());
    for (int section = 1; section <= PZMGame::LevelMap::kSections; ++section)
        MakeImage(pictures, "MapSection" + std::to_string(section),
                  "Images/UI/Map/MapSection" + std::to_string(section), SectionPlace(section));
    BuildBridge(pictures);
    BuildSeamFades(pictures);
    for (int section = 1; section <= PZMGame::LevelMap::kSections; ++section) {
        engine::GameObject* map = MakeNode(content, "Map" + std::to_string(section), SectionPlace(section));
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
    BuildCurrentLevelMarker(map.viewport);
    MakeMusicPlayer();
    MakeOnlineServices();
}

}  // namespace

void RegisterLevelScene() { engine::SceneManager::Register("LevelScene", BuildLevelScene); }

}  // namespace content
