#include "game/shell/breathing_pulse.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace PZMGame {

void BreathingPulse::Update() {
    const float phase = engine::Time::time() / period * 2 * engine::mathf::kPi;
    const float scale = 1 + amplitude * 0.5f * (1 - std::cos(phase));
    gameObject()->localScale = {scale, scale, 1};
}

}  // namespace PZMGame
