#pragma once
// PlayPopupScript: the popup opener on the child "Button" of a level button.
// An unlocked level opens its play popup (dealing and saving the level's
// board first if it has none); a locked one opens the locked notice and
// touches nothing else.

#include "engine/core/templates.h"
#include "game/popup/popup_script.h"

namespace PZMGame {

class PlayPopupScript : public PopupScript {
public:
    engine::Template lockedPopupPrefab;  // the locked notice
    int gameLevels = 1;                  // set by the level button
    bool active = false;                 // the level is unlocked

    void OpenPopup() override;

private:
    void OpenPlayPopup();
    void OpenLockedNotice();
};

}  // namespace PZMGame
