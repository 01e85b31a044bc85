#pragma once
// CurrentLevelMarker: marks the player's current level (the highest open
// one) on the map so it is found at a glance. When the level scene starts
// it moves its object (a glow behind the button and a pointer above it)
// onto that level's button, behind the button's own pictures, and bobs the
// pointer up and down for ever.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace PZMGame {

class CurrentLevelMarker : public engine::Component {
public:
    engine::ObjectRef pointer;  // bobs above the button
    float bobHeight = 16;       // canvas units
    float period = 0.9f;        // seconds for one bounce

    // The level the marker sits on; 0 before Start.
    int markedLevel() const { return markedLevel_; }

protected:
    void Start() override;
    void Update() override;

private:
    int markedLevel_ = 0;
    float restY_ = 0;
};

}  // namespace PZMGame
