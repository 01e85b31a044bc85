/*
 * Fills one level's play popup in two steps: SetAchievedStars only stores the level's data, and
 * Start later puts it on the scene objects. Start reads those fields once and nothing here redraws
 * them afterwards. A missing title, star or goal object is skipped, so the rest of the popup still
 * fills.
 */
#include "game/shell/play_popup_object.h"

#include "base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

// Has to run before Start, as PlayPopupScript does right after creating the popup; otherwise the
// defaults are shown: level 0, no stars, no goals.
void PlayPopupObject::SetAchievedStars(int stars, int levels, std::vector<std::vector<std::string>> animalNames) {
    starsObtained = stars;
    gameLevels = levels;
    animationNameList = std::move(animalNames);
}

void PlayPopupObject::Start() {
    TintStars();
    if (engine::GameObject* title = gameObject()->FindChild(kTitlePath))
        if (auto* label = title->GetComponent<engine::Label>())
            label->text = base::Format(screen_texts::Text("levelInfo"), gameLevels);
    PlayerPrefs().SetInt(PreferenceKeys::kCurrentGameLevel, gameLevels);
    FillGoals();
    if (engine::Label* caption = playText.Get()) caption->text = screen_texts::Text("play");
}

void PlayPopupObject::TintStars() const {
    // A count outside 0 to 3 leaves the star colours as they were. With 2, the left and middle
    // stars get enabledColor and the right one disabledColor.
    if (starsObtained < 0 || starsObtained > 3) return;
    engine::Image* stars[] = {leftStarImage.Get(), middleStarImage.Get(), rightStarImage.Get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i] != nullptr) stars[i]->color = i < starsObtained ? enabledColor : disabledColor;
}

// An entry holds the animal's picture folder at [0] and its amount text at [1]; a shorter entry
// counts as empty. Empty slots hide the picture object, while the amount label only loses its
// text.
void PlayPopupObject::FillGoals() const {
    for (size_t slot = 0; slot < 4; ++slot) {
        engine::GameObject* item = gameObject()->FindChild(kGoalItemPaths[slot]);
        engine::GameObject* amount = gameObject()->FindChild(kGoalAmountPaths[slot]);
        // A board with fewer than four animal kinds leaves the last slots empty.
        const bool filled = slot < animationNameList.size() && animationNameList[slot].size() >= 2;
        if (item != nullptr) {
            if (filled) {
                if (auto* image = item->GetComponent<engine::Image>())
                    image->sprite = engine::Resources::LoadSprite("Images/Icons/Game/Animals/" +
                                                                  animationNameList[slot][0] + "/VRBEyesOpen");
            }
            item->SetActive(filled);
        }
        if (amount != nullptr) {
            if (auto* label = amount->GetComponent<engine::Label>())
                label->text = filled ? animationNameList[slot][1] : std::string();
        }
    }
}

}  // namespace PZMGame
