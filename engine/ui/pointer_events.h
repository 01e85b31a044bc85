#pragma once
// Pointer events of the UI, delivered by the event system to components
// that implement these interfaces (next to Component in their base list).
//
// For one press, in order:
//   OnPointerDown     the handler nearest the hit graphic (it or an ancestor)
//   OnBeginDrag       once the pointer moved dragThreshold pixels, to the
//                     nearest drag handler; from then on the press is no
//                     longer a tap: the pressed handler gets OnPointerUp at
//                     once and no click follows
//   OnDrag            every move while dragging
//   OnPointerUp       on release, to the pressed handler (if still pressed)
//   OnPointerClick    on release over the same click handler, no drag
//   OnEndDrag         on release, when dragging
// OnScroll goes to the scroll handler under the pointer (mouse wheel).
// Handlers may destroy objects (their own included): the event system holds
// weak references.

#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;        // screen pixels, top-left origin
    Vec2 pressPosition;   // where the press began
    Vec2 delta;           // movement since the previous event
    Vec2 scrollDelta;     // wheel (y > 0 up), OnScroll only
    int button = 0;
    bool dragging = false;
    GameObject* pressTarget = nullptr;  // object of the graphic that was hit
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
