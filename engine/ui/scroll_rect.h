#pragma once
// ScrollRect: scrolls `content` (a direct child of `viewport`) by dragging,
// with inertia after release, clamping at the edges and the mouse wheel.
//
// Clamped movement: content never leaves a gap inside the viewport; content
// smaller than the viewport sticks to its top (vertical) or left edge
// (horizontal). Inertia: the release velocity decays by decelerationRate per
// second (real time). A drag that starts on a button inside the content
// scrolls and does not click (see pointer_events.h). Put a RectMask on the
// viewport to clip the content to it.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IPointerDownHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    bool clamped = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 60;     // canvas units per wheel notch
    UiEvent<Vec2> onValueChanged;     // normalized position after a move

    Vec2 velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 = bottom (left), 1 = top (right); content smaller than the view reads 0.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Bounds {
        Rect view;     // viewport rectangle in viewport space
        Rect content;  // content rectangle in viewport space
    };
    bool GetBounds(Bounds& out) const;
    RectTransform* View() const;
    Vec2 ScreenDeltaToView(Vec2 screenDelta) const;
    void MoveContent(Vec2 delta);
    Vec2 ClampOffset() const;  // move that brings content back inside

    Vec2 velocity_{};
    Vec2 dragMovedThisFrame_{};
    bool dragging_ = false;
};

}  // namespace engine
