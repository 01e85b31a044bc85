#pragma once
// BackKeyHandler: Escape (the phone's back button) closes the top popup of
// "PopupCanvas"; with no popup open it leaves for backScene, or asks the app
// to quit when backScene is empty (the home screen).

#include <string>

#include "engine/core/component.h"

namespace PZMGame {

class PopupObject;

class BackKeyHandler : public engine::Component {
public:
    std::string backScene;

    // The last opened popup that is not closing yet, or nullptr.
    static PopupObject* TopPopup();

protected:
    void Update() override;
};

}  // namespace PZMGame
