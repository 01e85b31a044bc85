// Every test binary runs without a display or a sound card: SDL's dummy drivers
// are chosen before any test starts, unless the caller already picked others.
#include <cstdlib>

namespace {
const bool kHeadlessDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
