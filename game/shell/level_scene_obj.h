#pragma once
// LevelSceneObj: the level selection scene. When it starts it builds the 90
// level buttons from "Prefabs/GameLevelBtn" into "Content/MapN/LevelBtns"
// below the viewport, reading every level's saved board for its stars.
// Nothing is cached: each entry into the scene builds them afresh.
//
// Unlock rule: level L is open when L is 1, when L has stars, or when L - 1
// has stars (the flag carries across sections: level 10 opens level 11).
//
// When a popup of the scene goes away, the audio switch buttons are shown
// again from the stored switches (the settings popup may have changed them).

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace PZMGame {

class LevelSceneObj : public engine::Component {
public:
    engine::ObjectRef actionAudioBtn;  // its child "toggleBtn" has a SpriteSwitch
    engine::ObjectRef bgAudioBtn;
    engine::ObjectRef viewportObj;     // holds "Content/Map1/LevelBtns" ... "Content/Map9/LevelBtns"

    static constexpr const char* kLevelButtonTemplate = "Prefabs/GameLevelBtn";

    void BuildLevelButtons();
    void PopUpViewRemove();

protected:
    void Start() override;
    void Update() override;

private:
    int OpenPopupCount() const;
    int lastPopupCount_ = 0;
};

}  // namespace PZMGame
