/*
 * Derives the scale from the clock each frame, so no state builds up between frames.
 */
#include "game/shell/breathing_pulse.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace PZMGame {

void BreathingPulse::Update() {
    const float angle = (engine::Time::time() + phase) / period * 2 * engine::mathf::kPi;
    // The cosine term runs from 0 to 2 and is halved: with amplitude 0.05 the scale moves between
    // 1 and 1.05, never below 1.
    const float scale = 1 + amplitude * 0.5f * (1 - std::cos(angle));
    gameObject()->localScale = {scale, scale, 1};
}

}  // namespace PZMGame
