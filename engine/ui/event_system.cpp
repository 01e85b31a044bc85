/*
 * Routes pointer input to handler components on UI objects. Process feeds the frame's events to
 * OnDown, OnMove and OnUp, which share press_, the record of the one press in progress. OnDown
 * picks the down, click and drag handlers by walking up from the hit graphic, and those choices
 * hold until release wherever the pointer goes. Each handler is checked again just before it is
 * called, since an earlier callback may have disabled or destroyed it.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_traversal.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Live event systems, newest last: current() is the newest, whichever
// order they are destroyed in.
std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> live;
    return live;
}

// The nearest enabled component implementing T on the object or above it.
template <class T>
Component* FindHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            // A disabled component does not end the search, so a handler further up can still take
            // the event. On one object the lowest component index wins.
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c) != nullptr) return c;
        }
    }
    return nullptr;
}

template <class T>
T* As(const Ref<Component>& ref) {
    Component* c = ref.Get();
    return c != nullptr && c->isActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}

bool InClip(const std::optional<PixelRect>& clip, Vec2 p) {
    if (!clip) return true;
    // The far edges are exclusive: x = 10, width = 5 accepts 10 up to but not including 15, and a
    // zero-sized clip accepts nothing.
    return p.x >= static_cast<float>(clip->x) && p.x < static_cast<float>(clip->x + clip->width) &&
           p.y >= static_cast<float>(clip->y) && p.y < static_cast<float>(clip->y + clip->height);
}

}  // namespace

EventSystem::EventSystem() { Live().push_back(this); }
EventSystem::~EventSystem() { std::erase(Live(), this); }

EventSystem* EventSystem::current() { return Live().empty() ? nullptr : Live().back(); }

Graphic* EventSystem::RaycastTop(Vec2 screenPoint) const {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    // Passing false means the test uses the rectangles from the last layout pass and moves
    // nothing.
    const std::vector<CanvasItem> items = CollectCanvasItems(camera, false);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !g->isActiveAndEnabled() || !InClip(it->clip, screenPoint)) continue;
        if (g->ContainsScreenPoint(screenPoint, *camera)) return g;
    }
    return nullptr;
}

PointerEventData EventSystem::EventAt(Vec2 position) const {
    PointerEventData e;
    e.position = position;
    e.pressPosition = press_.pressPosition;
    // Measured from the last handled position, so callers must build the event before they update
    // lastPosition.
    e.delta = position - press_.lastPosition;
    e.dragging = press_.dragging;
    e.pressTarget = press_.hit.Get();
    return e;
}

void EventSystem::Process() {
    // Copied: a handler may inject input or load a scene.
    const std::vector<PointerEvent> events = Input::pointerEvents();
    bool consume = false;
    for (const PointerEvent& event : events) {
        // Other buttons are ignored for press and release, but moves count whatever button they
        // carry.
        if (event.button != 0 && event.type != PointerEventType::Move) continue;
        switch (event.type) {
            case PointerEventType::Down:
                OnDown(event.position);
                // Read after OnDown, which sets active only when the press hit a graphic.
                consume = consume || press_.active;
                break;
            case PointerEventType::Move:
                OnMove(event.position);
                break;
            case PointerEventType::Up:
                // Read before OnUp, which clears press_; afterwards the release would look as if
                // it belonged to the world.
                consume = consume || press_.active;
                OnUp(event.position);
                break;
        }
    }
    if (consume) Input::ConsumePointer();
    const Vec2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) OnScroll(Input::mousePosition(), wheel);
}

void EventSystem::OnDown(Vec2 position) {
    // Cleared before the hit test, so a press on empty space leaves no stale handlers behind. A
    // second press without a release drops the first with no up event.
    press_ = {};
    Graphic* hit = RaycastTop(position);
    if (hit == nullptr) return;
    GameObject* object = hit->gameObject();
    press_.active = true;
    press_.eligibleForClick = true;
    press_.pressPosition = position;
    press_.lastPosition = position;
    press_.hit = object->ref();
    press_.downHandler = Ref<Component>(FindHandler<IPointerDownHandler>(object));
    press_.clickHandler = Ref<Component>(FindHandler<IPointerClickHandler>(object));
    Component* drag = FindHandler<IDragHandler>(object);
    // Falls back to a component that only wants the start of a drag; with neither kind found, the
    // press never becomes a drag.
    if (drag == nullptr) drag = FindHandler<IBeginDragHandler>(object);
    press_.dragHandler = Ref<Component>(drag);
    // Sent last, because EventAt and pressedObject() read press_ and must see the complete press.
    if (auto* h = As<IPointerDownHandler>(press_.downHandler)) h->OnPointerDown(EventAt(position));
}

void EventSystem::OnMove(Vec2 position) {
    if (!press_.active) return;
    // Distance is taken from where the press began, so slow movement adds up. With a threshold of
    // 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
    if (!press_.dragging && press_.dragHandler &&
        Vec2::Distance(position, press_.pressPosition) >= dragThreshold) {
        press_.dragging = true;
        press_.eligibleForClick = false;
        // The press became a drag: whatever was pressed lets go, no click.
        if (press_.downHandler.Get() != press_.dragHandler.Get()) {
            if (auto* up = As<IPointerUpHandler>(press_.downHandler)) up->OnPointerUp(EventAt(position));
            press_.downHandler = nullptr;
        }
        if (auto* h = As<IBeginDragHandler>(press_.dragHandler)) h->OnBeginDrag(EventAt(position));
    }
    // Not an else: the move that starts the drag sends OnBeginDrag and then OnDrag.
    if (press_.dragging) {
        if (auto* h = As<IDragHandler>(press_.dragHandler)) h->OnDrag(EventAt(position));
    }
    press_.lastPosition = position;
}

void EventSystem::OnUp(Vec2 position) {
    if (!press_.active) return;
    // A release at a new place is first treated as a move, so a jump past the threshold becomes a
    // drag and cancels the click. It also leaves the delta of the up event at zero.
    if (position != press_.lastPosition) OnMove(position);
    const PointerEventData e = EventAt(position);
    if (auto* up = As<IPointerUpHandler>(press_.downHandler)) up->OnPointerUp(e);
    if (press_.eligibleForClick && press_.clickHandler) {
        // A click needs the release over the same handler that was pressed.
        Graphic* over = RaycastTop(position);
        // Handlers are compared, not graphics, so pressing a button's icon and releasing on its
        // caption still clicks.
        Component* releaseHandler = over ? FindHandler<IPointerClickHandler>(over->gameObject()) : nullptr;
        if (releaseHandler != nullptr && releaseHandler == press_.clickHandler.Get()) {
            if (auto* click = As<IPointerClickHandler>(press_.clickHandler)) click->OnPointerClick(e);
        }
    }
    if (press_.dragging) {
        if (auto* end = As<IEndDragHandler>(press_.dragHandler)) end->OnEndDrag(e);
    }
    // Reset only after the callbacks, which can still read pressedObject() while they run.
    press_ = {};
}

void EventSystem::OnScroll(Vec2 position, Vec2 delta) {
    Graphic* hit = RaycastTop(position);
    if (hit == nullptr) return;
    Ref<Component> handler(FindHandler<IScrollHandler>(hit->gameObject()));
    // Built from scratch instead of through EventAt, because scrolling is independent of any press
    // in progress.
    PointerEventData e;
    e.position = position;
    e.scrollDelta = delta;
    if (auto* h = As<IScrollHandler>(handler)) h->OnScroll(e);
}

}  // namespace engine
