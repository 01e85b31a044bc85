#pragma once
// StageOpening: sits on the game scene's opening caption. The caption's
// animation calls OpeningAnimationComplete when it ends; the game scene's
// controller listens to show the board.

#include <functional>

#include "engine/core/component.h"

using OpeningAnimationCompleteAction = std::function<void()>;

class StageOpening : public engine::Component {
public:
    // Replaces any earlier listener.
    void AddListener(OpeningAnimationCompleteAction call) { action = std::move(call); }
    // Calls the listener, if one is set.
    void OpeningAnimationComplete() {
        if (action) action();
    }

private:
    OpeningAnimationCompleteAction action;
};
