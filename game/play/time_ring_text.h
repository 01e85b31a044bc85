#pragma once
// TimeRingText: the seconds left, written in the middle of the round time
// bar so the clock can be read at a glance; it warms to red once the time
// left no longer earns two stars.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace PZMGame {

class GameSceneManager;

class TimeRingText : public engine::Component {
protected:
    void Update() override;

private:
    engine::Ref<GameSceneManager> game_;  // found on "GameDataObject" once
};

}  // namespace PZMGame
