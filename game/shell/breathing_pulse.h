#pragma once
// BreathingPulse: scales its object gently up and down for ever, to invite a
// tap (the home screen's play button).

#include "engine/core/component.h"

namespace PZMGame {

class BreathingPulse : public engine::Component {
public:
    float amplitude = 0.05f;  // share of the size added at the peak
    float period = 1.4f;      // seconds for one breath
    float phase = 0;          // seconds of head start, so a row of them does not move in step

protected:
    void Update() override;
};

}  // namespace PZMGame
