/*
 * Turns queued input events into per-frame state that game code reads through static calls. The
 * Inject calls only append to the current Runtime's queue; their effect shows once BeginFrame has
 * cleared last frame's edge flags and replayed the queue in order. Held flags and the pointer
 * position carry over between frames, while down, up, scroll, consumed and frameEvents start
 * afresh. Consuming a press changes what is reported for the rest of the frame and leaves the held
 * state alone.
 */
#include "engine/core/input.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
detail::InputState& State() { return Runtime::Current().input(); }
bool ValidButton(int button) { return button >= 0 && button < Input::kButtons; }
size_t KeyIndex(Key key) { return static_cast<size_t>(key); }
bool ValidKey(Key key) { return key != Key::Unknown && key < Key::Count; }
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const auto& s = State();
    // The range check comes first, so a bad button reads false instead of indexing outside the
    // array.
    return ValidButton(button) && s.down[button] && !s.consumed;
}
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }
bool Input::GetMouseButtonUp(int button) {
    const auto& s = State();
    return ValidButton(button) && s.up[button] && !s.consumed;
}
Vec2 Input::mousePosition() { return State().position; }
Vec2 Input::mouseScrollDelta() { return State().scroll; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && State().keyDown[KeyIndex(key)]; }

void Input::ConsumeKey(Key key) {
    // Clears just the press edge: GetKey still reads true while the key is held, and key repeats
    // don't set the edge again because keyHeld stays set.
    if (ValidKey(key)) State().keyDown[KeyIndex(key)] = false;
}
bool Input::GetKey(Key key) { return ValidKey(key) && State().keyHeld[KeyIndex(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && State().keyUp[KeyIndex(key)]; }

// Refers to live state: BeginFrame clears and refills this vector, so copy whatever must outlast
// the frame.
const std::vector<PointerEvent>& Input::pointerEvents() { return State().frameEvents; }
void Input::ConsumePointer() { State().consumed = true; }
bool Input::pointerConsumed() { return State().consumed; }

void Input::InjectPointerDown(float x, float y, int button) {
    detail::InputState::Queued q{detail::InputState::Queued::Kind::Pointer, {}, {}, Key::Unknown};
    q.pointer = {PointerEventType::Down, {x, y}, button};
    State().queue.push_back(q);
}
void Input::InjectPointerUp(float x, float y, int button) {
    detail::InputState::Queued q{detail::InputState::Queued::Kind::Pointer, {}, {}, Key::Unknown};
    q.pointer = {PointerEventType::Up, {x, y}, button};
    State().queue.push_back(q);
}
void Input::InjectPointerMove(float x, float y) {
    detail::InputState::Queued q{detail::InputState::Queued::Kind::Pointer, {}, {}, Key::Unknown};
    q.pointer = {PointerEventType::Move, {x, y}, 0};
    State().queue.push_back(q);
}
void Input::InjectScroll(float dx, float dy) {
    detail::InputState::Queued q{detail::InputState::Queued::Kind::Scroll, {}, {dx, dy}, Key::Unknown};
    State().queue.push_back(q);
}
void Input::InjectKeyDown(Key key) {
    State().queue.push_back({detail::InputState::Queued::Kind::KeyDown, {}, {}, key});
}
void Input::InjectKeyUp(Key key) {
    State().queue.push_back({detail::InputState::Queued::Kind::KeyUp, {}, {}, key});
}

namespace detail {

void InputState::BeginFrame() {
    for (int b = 0; b < Input::kButtons; ++b) down[b] = up[b] = false;
    for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k) keyDown[k] = keyUp[k] = false;
    scroll = {};
    consumed = false;
    frameEvents.clear();

    std::vector<Queued> pending;
    pending.swap(queue);
    for (const Queued& q : pending) {
        switch (q.kind) {
            case Queued::Kind::Pointer: {
                const PointerEvent& e = q.pointer;
                // Runs before the button check, so an event with an out-of-range button still
                // moves the pointer and appears in frameEvents.
                position = e.position;
                frameEvents.push_back(e);
                if (e.button < 0 || e.button >= Input::kButtons) break;
                // A press and release queued for the same frame leave down and up both true and
                // held false, so a quick tap shows in the edge flags but not in GetMouseButton.
                if (e.type == PointerEventType::Down) {
                    held[e.button] = true;
                    down[e.button] = true;
                } else if (e.type == PointerEventType::Up) {
                    held[e.button] = false;
                    up[e.button] = true;
                }
                break;
            }
            // Several wheel events in one frame add up: y values of 1 and 2 read as 3.
            case Queued::Kind::Scroll: scroll += q.scroll; break;
            case Queued::Kind::KeyDown:
                if (q.key != Key::Unknown && q.key < Key::Count) {
                    const size_t k = static_cast<size_t>(q.key);
                    if (!keyHeld[k]) keyDown[k] = true;  // key repeat is not a new press
                    keyHeld[k] = true;
                }
                break;
            case Queued::Kind::KeyUp:
                if (q.key != Key::Unknown && q.key < Key::Count) {
                    const size_t k = static_cast<size_t>(q.key);
                    keyHeld[k] = false;
                    // Set without looking at keyHeld, so a release with no earlier press is still
                    // reported.
                    keyUp[k] = true;
                }
                break;
        }
    }
}

}  // namespace detail

}  // namespace engine
