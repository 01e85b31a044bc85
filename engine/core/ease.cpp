/*
 * Computes eased progress from linear progress with one closed formula per curve, after clamping
 * the input to 0..1.
 */
#include "engine/core/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {
// How far OutBack / InBack pass their end; the usual 1.70158 gives ~10%.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Two mirrored parabolas meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * mathf::kPi / 2);
        case Ease::OutSine: return std::sin(t * mathf::kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * mathf::kPi)) / 2;
        // The result is negative early on, about -0.088 at 0.5, so callers must accept values
        // outside 0..1.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1;
            // This is InBack turned around: at 0.5, u is -0.5 and the result is about 1.088,
            // before it settles at 1.
            return 1 + u * u * ((kBackOvershoot + 1) * u + kBackOvershoot);
        }
    }
    return t;
}

}  // namespace engine
