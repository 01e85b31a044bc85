#pragma once
// Feeds SDL's events to the engine's Input (mouse, touch through SDL's
// touch-to-mouse events, wheel, keys; the Android back key reads as
// Escape). Returns false when the window was closed.

namespace engine::sdl {

bool PumpEvents();

}  // namespace engine::sdl
