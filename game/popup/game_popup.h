#pragma once
// GamePopup: on the pause popup, reports its closing to the game scene
// through one listener. Close only calls the listener; removing the popup is
// PopupObject::Close.

#include <functional>

#include "engine/core/component.h"

namespace PZMGame {

enum class GamePopupCloseType : int { Normal = 0, Action = 1 };

using PopupCloseAction = std::function<void(GamePopupCloseType)>;

class GamePopup : public engine::Component {
public:
    PopupCloseAction popupCloseAction;
    GamePopupCloseType closeType = GamePopupCloseType::Normal;

    // Replaces any earlier listener.
    void AddListener(PopupCloseAction call) { popupCloseAction = std::move(call); }
    void Close() {
        if (popupCloseAction) popupCloseAction(closeType);
    }
};

}  // namespace PZMGame
