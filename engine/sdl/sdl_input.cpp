/*
 * Drains SDL's event queue once per PumpEvents call and turns what it finds into Input calls.
 * Mouse buttons and keys are translated to the engine's numbering first, and pointer positions are
 * scaled from window units to output pixels. A quit event only changes the return value, so events
 * queued behind it are still delivered.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include "engine/core/input.h"

namespace engine::sdl {

namespace {

// SDL puts the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1, which PumpEvents drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

Key KeyOf(SDL_Keycode code) {
    // The offset is added to the first key of a run, so Key must keep A to Z, Num0 to Num9 and F1
    // to F12 contiguous and in order. SDLK_c lies 2 past SDLK_a and becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

// Window coordinates -> renderer output pixels (they differ on high-DPI
// displays).
void ToPixels(Uint32 windowId, int x, int y, float& px, float& py) {
    // Unscaled values are the result when the window or its renderer can't be found.
    px = static_cast<float>(x);
    py = static_cast<float>(y);
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (renderer == nullptr) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Guards the division. With a 540 wide window and 1080 output pixels, x = 100 becomes 200.
    if (ww > 0 && wh > 0) {
        px = px * static_cast<float>(ow) / static_cast<float>(ww);
        py = py * static_cast<float>(oh) / static_cast<float>(wh);
    }
}

}  // namespace

bool PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        float x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonIndex(e.button.button);
                if (button < 0) break;
                ToPixels(e.button.windowID, e.button.x, e.button.y, x, y);
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    Input::InjectPointerDown(x, y, button);
                } else {
                    Input::InjectPointerUp(x, y, button);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                ToPixels(e.motion.windowID, e.motion.x, e.motion.y, x, y);
                Input::InjectPointerMove(x, y);
                break;
            case SDL_MOUSEWHEEL:
                Input::InjectScroll(e.wheel.preciseX, e.wheel.preciseY);
                break;
            case SDL_KEYDOWN:
                // Held keys make SDL repeat the down event; only the first one counts as a press.
                if (e.key.repeat == 0) Input::InjectKeyDown(KeyOf(e.key.keysym.sym));
                break;
            case SDL_KEYUP: Input::InjectKeyUp(KeyOf(e.key.keysym.sym)); break;
            default: break;
        }
    }
    return open;
}

}  // namespace engine::sdl
