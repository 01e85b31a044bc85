#pragma once
// Easing curves: map progress 0..1 to eased progress (0 -> 0, 1 -> 1).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,      // the default: quick start, soft landing
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,      // passes the end slightly, then settles (popups opening)
};

float Evaluate(Ease ease, float t);

}  // namespace engine
