/*
 * Builds the level map's buttons from the saved boards and keeps the two audio buttons in step
 * with the stored switches. Start builds the buttons and takes the first popup count; from then on
 * Update compares the count frame by frame, and a drop triggers PopUpViewRemove. The popups report
 * nothing themselves: the children of "PopupCanvas" are simply counted.
 */
#include "game/shell/level_scene_obj.h"

#include <string>

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/popup/popup_object.h"
#include "game/shell/game_level_btn_prefab.h"
#include "game/shell/level_map_tables.h"
#include "game/shell/sprite_switch.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

void LevelSceneObj::Start() {
    BuildLevelButtons();
    // Popups already open at the start are the baseline, so closing one of them also counts as a
    // drop.
    lastPopupCount_ = OpenPopupCount();
}

void LevelSceneObj::BuildLevelButtons() {
    const engine::Template levelButton = engine::Templates::Get(kLevelButtonTemplate);
    engine::GameObject* viewport = viewportObj.Get();
    // Carries "the level before was won" from one button to the next, so the levels must be
    // visited in rising order. It is declared outside both loops to pass from slot 9 of a section
    // to slot 0 of the next.
    bool nextUnlocked = true;
    for (int section = 1; section <= LevelMap::kSections; ++section) {
        const std::string containerPath = "Content/Map" + std::to_string(section) + "/LevelBtns";
        engine::GameObject* container = viewport != nullptr ? viewport->FindChild(containerPath) : nullptr;
        if (container == nullptr) base::DebugLog("level scene: no " + containerPath + "; its buttons stay at the root");
        for (int slot = 0; slot < LevelMap::kSlots; ++slot) {
            const int level = LevelMap::LevelOf(section, slot);
            engine::GameObject* button = engine::Instantiate(levelButton);
            if (button == nullptr) return;  // no template: logged by the engine
            button->name = "btn" + std::to_string(level);
            if (container != nullptr) button->SetParent(container, false);
            // Set after the parenting, because the table's positions are relative to the section's
            // container.
            button->localScale = {1, 1, 1};
            button->localPosition = LevelMap::kButtonPositions[static_cast<size_t>(section - 1)][static_cast<size_t>(slot)];

            const std::optional<MapInfo> board = GameDataManager::BaseMapInfoByLevels(level);
            const bool won = board && board->starObtained > 0;
            const int stars = board ? board->starObtained : 0;
            auto* look = button->GetComponent<GameLevelBtnPrefab>();
            const std::string head = LevelMap::kAnimalHeads[static_cast<size_t>(slot)];
            const std::string colour = LevelMap::kButtonColours[static_cast<size_t>(slot)];
            // With levels 1 to 3 won and 4 not, level 3 leaves the flag true, level 4 opens with
            // no stars and clears it, and level 5 stays locked. A won level opens whatever the
            // flag says, and sets it again for its successor.
            if (level == 1 || won) {
                if (look) look->levelBtnInfo(true, level, stars, head, colour);
                nextUnlocked = won;
            } else {
                if (look) look->levelBtnInfo(nextUnlocked, level, 0, head, colour);
                nextUnlocked = false;
            }
        }
    }
}

void LevelSceneObj::PopUpViewRemove() {
    // A missing holder, "toggleBtn" child or SpriteSwitch skips that button only; the other is
    // still refreshed.
    auto show = [](const engine::ObjectRef& holder, const char* key) {
        engine::GameObject* o = holder.Get();
        engine::GameObject* toggle = o != nullptr ? o->FindChild("toggleBtn") : nullptr;
        if (toggle == nullptr) return;
        if (auto* swapper = toggle->GetComponent<SpriteSwitch>()) swapper->SwapSprite(PlayerPrefs().GetInt(key) == 1);
    };
    show(actionAudioBtn, PreferenceKeys::kActionMusicOn);
    show(bgAudioBtn, PreferenceKeys::kBgmOn);
}

int LevelSceneObj::OpenPopupCount() const {
    engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas");
    if (canvas == nullptr) return 0;
    // Other children of the canvas are left out, so only objects with a PopupObject affect the
    // count.
    int count = 0;
    for (size_t i = 0; i < canvas->childCount(); ++i)
        if (canvas->GetChild(i)->GetComponent<PopupObject>() != nullptr) ++count;
    return count;
}

void LevelSceneObj::Update() {
    const int count = OpenPopupCount();
    if (count < lastPopupCount_) PopUpViewRemove();
    lastPopupCount_ = count;
}

}  // namespace PZMGame
