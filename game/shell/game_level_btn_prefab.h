#pragma once
// GameLevelBtnPrefab: the root of a level button ("Prefabs/GameLevelBtn").
// Switches the button between its two looks and hands the level and its
// unlocked flag to the popup opener on the child "Button":
//   unlocked  white ring, coloured disc, level number, three stars
//   locked    plain ring, see-through disc, animal head and a lock badge

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace PZMGame {

class GameLevelBtnPrefab : public engine::Component {
public:
    engine::Ref<engine::Label> levelTextLabel;
    engine::ObjectRef shineObj;        // decoration, never changed
    engine::ObjectRef whiteBorderObj;  // ring image
    engine::ObjectRef circleBtnObj;    // disc image
    engine::ObjectRef animalIconObj;   // its child "Icon" shows the head
    engine::ObjectRef starObj;         // the group of the three stars
    engine::ObjectRef lockObj;
    engine::ObjectRef star1Obj, star2Obj, star3Obj;  // each with a child "Icon"

    static constexpr const char* kRingUnlocked = "Images/Buttons/Circle/VRBCircle";
    static constexpr const char* kRingLocked = "Images/Buttons/Circle/VRBBorder";
    static constexpr const char* kDiscFolder = "Images/Buttons/Circle/";
    static constexpr const char* kDiscLocked = "Images/Buttons/Circle/VRBCircleButton-Transparent";
    static constexpr const char* kHeadFolder = "Images/Icons/Icons/AnimalsHead/";
    static constexpr const char* kStarEarned = "Images/Icons/Icons/Stars/Level/VRBStar-Yellow";
    static constexpr const char* kStarMissed = "Images/Icons/Icons/Stars/Level/VRBStar-Gray";

    // starNums (0..3) is used only when active, animalName only when not,
    // bgColorName only when active. Stars outside 0..3 leave the star
    // pictures as they are.
    void levelBtnInfo(bool active, int levels, int starNums, const std::string& animalName,
                      const std::string& bgColorName);

private:
    void ShowUnlocked(int levels, int starNums, const std::string& bgColorName);
    void ShowLocked(const std::string& animalName);
};

}  // namespace PZMGame
