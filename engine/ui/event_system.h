#pragma once
// EventSystem: turns the frame's pointer events into UI events.
//
// Runs in the frame's pre-update step, after input is read and before any
// Update. For every primary-button press it hit-tests the raycast-target
// graphics top-most first (reverse drawing order, clipped by RectMasks);
// a press that lands on one belongs to the UI: Input::ConsumePointer() is
// called, so Input::GetMouseButtonDown reads false for the world that frame,
// and the release of that press is consumed too. Event order per press: see
// pointer_events.h. A tap injected as down+up in one frame is a click.
//
// One instance per SceneRenderer; current() is the live one.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Component;
class Graphic;

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    float dragThreshold = 10;  // screen pixels before a press becomes a drag

    // Dispatches this frame's pointer and wheel input.
    void Process();

    // The top-most raycast target under a screen point, or nullptr.
    Graphic* RaycastTop(Vec2 screenPoint) const;
    bool IsPointerOverUI(Vec2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }
    // The object of the graphic pressed and not yet released, or nullptr.
    GameObject* pressedObject() const { return press_.active ? press_.hit.Get() : nullptr; }

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        ObjectRef hit;
        Ref<Component> downHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
    };

    void OnDown(Vec2 position);
    void OnMove(Vec2 position);
    void OnUp(Vec2 position);
    void OnScroll(Vec2 position, Vec2 delta);
    PointerEventData EventAt(Vec2 position) const;

    Press press_;
};

}  // namespace engine
