#pragma once
// BackKeyHandler: Escape (the phone's back button) is the top popup of
// "PopupCanvas" left by its own way out: its close cross when it has one
// (whatever that cross undoes, such as the settings' unsaved preview, is
// undone), else a plain close. With no popup open it leaves for backScene,
// or, when backScene is empty (the home screen), asks first with the
// quitPopup template and quits only when there is none.

#include <string>

#include "engine/core/component.h"

namespace PZMGame {

class BackKeyHandler : public engine::Component {
public:
    std::string backScene;
    std::string quitPopup;

protected:
    void Update() override;

private:
    // Shows the quitPopup question; false when there is none to show.
    bool AskBeforeQuitting();
};

}  // namespace PZMGame
