#pragma once
// Input state of the running Runtime: pointer (mouse or touch), wheel, keys.
//
// Events come in through the Inject* calls (the SDL backend in its input hook,
// tests and the headless driver between frames). They queue up and are
// applied in order at the frame's input step; "Down"/"Up" flags then hold for
// exactly that frame. After that the UI event system reads pointerEvents()
// and calls ConsumePointer() when a press lands on a UI element:
// GetMouseButtonDown/Up then read false for the rest of the frame, so a tap on
// the UI does not reach the world behind it.
//
// Positions are screen pixels with the origin at the top-left corner.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key : uint16_t {
    Unknown,
    Escape,  // also the Android back button
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

enum class PointerEventType : uint8_t { Down, Up, Move };

struct PointerEvent {
    PointerEventType type;
    Vec2 position;  // screen pixels, top-left origin
    int button = 0; // 0 primary, 1 secondary, 2 middle
};

class Input {
public:
    static constexpr int kButtons = 3;

    static bool GetMouseButtonDown(int button);  // pressed this frame, not taken by UI
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame, not taken by UI
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();              // wheel this frame; y > 0 scrolls up
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    // For the UI event system.
    static const std::vector<PointerEvent>& pointerEvents();
    static void ConsumePointer();
    static bool pointerConsumed();
    // A modal layer (a pre-update hook) takes a key press for this frame, so
    // components updated after it no longer see it go down.
    static void ConsumeKey(Key key);

    // Injection (queued until the next input step).
    static void InjectPointerDown(float x, float y, int button = 0);
    static void InjectPointerUp(float x, float y, int button = 0);
    static void InjectPointerMove(float x, float y);
    static void InjectTap(float x, float y) { InjectPointerDown(x, y); InjectPointerUp(x, y); }
    static void InjectScroll(float dx, float dy);
    static void InjectKeyDown(Key key);
    static void InjectKeyUp(Key key);
};

namespace detail {

// The state behind Input, owned by the Runtime.
class InputState {
public:
    void BeginFrame();  // applies queued events

    struct Queued {
        enum class Kind : uint8_t { Pointer, Scroll, KeyDown, KeyUp } kind;
        PointerEvent pointer{};
        Vec2 scroll{};
        Key key = Key::Unknown;
    };
    std::vector<Queued> queue;

    bool held[Input::kButtons] = {};
    bool down[Input::kButtons] = {};
    bool up[Input::kButtons] = {};
    Vec2 position{};
    Vec2 scroll{};
    bool consumed = false;
    std::vector<PointerEvent> frameEvents;
    bool keyHeld[static_cast<size_t>(Key::Count)] = {};
    bool keyDown[static_cast<size_t>(Key::Count)] = {};
    bool keyUp[static_cast<size_t>(Key::Count)] = {};
};

}  // namespace detail

}  // namespace engine
