#pragma once
// The game scene's controller, as the popups see it: closing any popup in the
// game scene sets the play back to Normal. The controller on "GameDataObject"
// implements this, so the popup framework does not depend on the game scene.

#include "logic/board.h"

namespace PZMGame {

class GameStatusOwner {
public:
    virtual ~GameStatusOwner() = default;
    virtual void SetGameStatus(GameStatus status) = 0;
};

}  // namespace PZMGame
