#pragma once
// PlayPopupObject: the play popup of one level. When it starts it shows the
// level's title, the stars of its last win and the four animals with the
// most tiles, and stores the level as "currentGameLevel" for the game scene
// (even if the player then closes the popup without playing).

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/popup/popup_object.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace PZMGame {

class PlayPopupObject : public PopupObject {
public:
    engine::Color enabledColor = engine::Color::white();
    engine::Color disabledColor = engine::Color::FromBytes(90, 90, 110);
    engine::Ref<engine::Image> leftStarImage, middleStarImage, rightStarImage;
    engine::Ref<engine::Label> playText;

    // Goal slot k: its picture and tile-count label, relative to the popup.
    static constexpr const char* kGoalItemPaths[4] = {
        "Goals/SubGoal/FirstGoal/Item", "Goals/SubGoal/SecondGoal/Item", "Goals/SubGoal/ThreeGoal/Item",
        "Goals/SubGoal/FourGoal/Item"};
    static constexpr const char* kGoalAmountPaths[4] = {
        "Goals/SubGoal/FirstGoal/Text - Amount", "Goals/SubGoal/SecondGoal/Text - Amount",
        "Goals/SubGoal/ThreeGoal/Text - Amount", "Goals/SubGoal/FourGoal/Text - Amount"};
    static constexpr const char* kTitlePath = "PopupBgView/Title/LevelTitleText";

    void SetAchievedStars(int stars, int levels, std::vector<std::vector<std::string>> animalNames);

protected:
    void Start() override;

private:
    void TintStars() const;
    void FillGoals() const;

    int starsObtained = 0;
    int gameLevels = 0;
    std::vector<std::vector<std::string>> animationNameList;
};

}  // namespace PZMGame
