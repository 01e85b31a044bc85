#pragma once
// Frame time of the running Runtime. Time enters only through Runtime::Frame
// (a manual clock headless, the measured frame duration with a window), so
// every value is constant during one frame.

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();            // scaled duration of this frame
    static float unscaledDeltaTime();    // real duration of this frame
    static float time();                 // game time: sum of scaled deltas
    static float unscaledTime();         // sum of real deltas
    static float realtimeSinceStartup(); // same as unscaledTime: the manual clock
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static uint64_t frameCount();        // frames started so far
};

// The clock itself, owned by the Runtime. Doubles keep long runs exact.
struct Clock {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;

    void Advance(float realSeconds) {
        if (realSeconds < 0) realSeconds = 0;
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        unscaledTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
