/*
 * Dresses a level button for its unlocked or locked look and passes the level on to the popup
 * opener. Each look sets the same ring, disc, group visibility and number, so a button can be
 * switched either way without leftovers. The small helpers accept unset references, so a prefab
 * lacking a part still shows the rest.
 */
#include "game/shell/game_level_btn_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/play_popup_script.h"

namespace PZMGame {

namespace {

void SetImage(engine::GameObject* object, const std::string& spritePath) {
    if (object == nullptr) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->sprite = engine::Resources::LoadSprite(spritePath);
}

void SetShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Null both for an unset holder and for one without an "Icon" child; SetImage accepts that null,
// so callers need no test.
engine::GameObject* IconOf(const engine::ObjectRef& holder) {
    engine::GameObject* o = holder.Get();
    return o != nullptr ? o->FindChild("Icon") : nullptr;
}

}  // namespace

void GameLevelBtnPrefab::levelBtnInfo(bool active, int levels, int starNums, const std::string& animalName,
                                      const std::string& bgColorName) {
    if (active)
        ShowUnlocked(levels, starNums, bgColorName);
    else
        ShowLocked(animalName);
    // Done for locked levels too: the opener gets the flag along with the number, so it never
    // keeps values from an earlier call.
    if (engine::GameObject* button = gameObject()->FindChild("Button")) {
        if (auto* opener = button->GetComponent<PlayPopupScript>()) {
            opener->gameLevels = levels;
            opener->active = active;
        }
    }
}

void GameLevelBtnPrefab::ShowUnlocked(int levels, int starNums, const std::string& bgColorName) {
    SetImage(whiteBorderObj.Get(), kRingUnlocked);
    // bgColorName is only the last part of the path, appended to the disc folder.
    SetImage(circleBtnObj.Get(), kDiscFolder + bgColorName);
    SetShown(animalIconObj, false);
    SetShown(starObj, true);
    SetShown(lockObj, false);
    if (engine::Label* label = levelTextLabel.Get()) label->text = std::to_string(levels);
    // Comes after the rest of the look, so a count out of range affects the star pictures alone.
    if (starNums < 0 || starNums > 3) return;
    const engine::ObjectRef* stars[] = {&star1Obj, &star2Obj, &star3Obj};
    // Stars fill from the left: with starNums 2, indexes 0 and 1 get the earned picture and index
    // 2 the missed one.
    for (int i = 0; i < 3; ++i) SetImage(IconOf(*stars[i]), i < starNums ? kStarEarned : kStarMissed);
}

void GameLevelBtnPrefab::ShowLocked(const std::string& animalName) {
    SetImage(whiteBorderObj.Get(), kRingLocked);
    SetImage(circleBtnObj.Get(), kDiscLocked);
    SetImage(IconOf(animalIconObj), kHeadFolder + animalName);
    SetShown(animalIconObj, true);
    SetShown(starObj, false);
    SetShown(lockObj, true);
    // Wipes a number left by an earlier unlocked look, since the label itself is not hidden.
    if (engine::Label* label = levelTextLabel.Get()) label->text.clear();
}

}  // namespace PZMGame
