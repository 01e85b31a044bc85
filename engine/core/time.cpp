/*
 * Reads the current Runtime's clock afresh on each call, so the values follow whichever Runtime is
 * stepping.
 */
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
Clock& CurrentClock() { return Runtime::Current().clock(); }
}  // namespace

float Time::deltaTime() { return CurrentClock().deltaTime; }
float Time::unscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
// The sum is kept in double and narrowed only here, so float rounding does not build up over
// frames.
float Time::time() { return static_cast<float>(CurrentClock().time); }
float Time::unscaledTime() { return static_cast<float>(CurrentClock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(CurrentClock().unscaledTime); }
float Time::timeScale() { return CurrentClock().timeScale; }
// Takes effect at the next Advance; this frame's deltaTime stands. At 0.5, a 0.02 s frame adds
// 0.01 s of game time.
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return CurrentClock().frameCount; }

}  // namespace engine
