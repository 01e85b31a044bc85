/*
 * Scrolls a content rectangle inside a view by drag, wheel, inertia or normalized position. All of
 * these go through MoveContent, which drops disabled axes, pulls the content back within its
 * limits and notifies listeners. Dragging moves the content as events arrive, while Update turns
 * the distance covered in each frame into a smoothed velocity. After release, Update spends that
 * velocity until it fades or the content hits an edge.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1;  // canvas units per second

// The offset along one axis that closes a gap between content and view.
float AxisOffset(float viewMin, float viewMax, float contentMin, float contentMax, bool stickToMax) {
    // Content that fits is pinned to one edge: the top for vertical scrolling, the left for
    // horizontal. With a view of 0 to 100 and content of 0 to 60, the vertical offset is 40.
    if (contentMax - contentMin <= viewMax - viewMin) {
        return stickToMax ? viewMax - contentMax : viewMin - contentMin;
    }
    // Larger content must leave no gap at either end. In a view of 0 to 100, content from 10 to
    // 200 gets -10, and content from -150 to 80 gets 20.
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}

}  // namespace

void ScrollRect::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

// Puts both rectangles in the view's local space so that they can be compared directly. On false,
// out is untouched.
bool ScrollRect::GetBounds(Bounds& out) const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) return false;
    out.view = view->rect();
    // Content is a direct child of the view: its rect scaled and offset by
    // its local placement.
    const GameObject& co = *c->gameObject();
    const Rect r = c->rect();
    const float sx = co.localScale.x, sy = co.localScale.y;
    out.content = {co.localPosition.x + r.x * sx, co.localPosition.y + r.y * sy, r.width * sx, r.height * sy};
    return true;
}

Vec2 ScrollRect::ClampOffset() const {
    Bounds b;
    if (!clamped || !GetBounds(b)) return {};
    Vec2 offset;
    if (horizontal) offset.x = AxisOffset(b.view.x, b.view.xMax(), b.content.x, b.content.xMax(), false);
    if (vertical) offset.y = AxisOffset(b.view.y, b.view.yMax(), b.content.y, b.content.yMax(), true);
    return offset;
}

// Applies the whole move and then corrects it, so content stops dead at an edge. This works
// because SetAnchoredPosition updates localPosition at once, which ClampOffset reads. An axis that
// hits its limit loses its velocity; the other keeps gliding. Listeners are called even when
// nothing moved.
void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    const Vec2 back = ClampOffset();
    if (back.x != 0 || back.y != 0) {
        c->SetAnchoredPosition(c->anchoredPosition() + back);
        if (back.x != 0) velocity_.x = 0;
        if (back.y != 0) velocity_.y = 0;
    }
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

Vec2 ScrollRect::ScreenDeltaToView(Vec2 screenDelta) const {
    const Camera* camera = Camera::main();
    const RectTransform* view = View();
    if (camera == nullptr || view == nullptr) return {};
    const Vec3 scale = view->gameObject()->lossyScale();
    const float ppu = camera->pixelsPerUnit();
    // Guards the divisions below. With 192 pixels per unit and a scale of 0.01, a drag of 96
    // pixels right is 0.5 world units, or 50 canvas units.
    if (scale.x == 0 || scale.y == 0 || ppu == 0) return {};
    // Screen y grows downward, canvas y upward.
    return {screenDelta.x / ppu / scale.x, -screenDelta.y / ppu / scale.y};
}

// A press stops a glide even if no drag follows.
void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    dragMovedThisFrame_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging_) return;
    const Vec2 delta = ScreenDeltaToView(event.delta);
    MoveContent(delta);
    // Adds up, as several drag events may arrive before the next Update. This is the pointer's
    // movement, not what clamping let through.
    dragMovedThisFrame_ += delta;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
    // With inertia the velocity is left for Update to spend.
    if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    // The wheel moves the content directly, so a running glide must not add to it.
    velocity_ = {};
    Vec2 delta{-event.scrollDelta.x * scrollSensitivity, -event.scrollDelta.y * scrollSensitivity};
    // Wheel up shows what is above: content moves down.
    if (vertical && !horizontal) delta.x = 0;
    MoveContent(delta);
}

void ScrollRect::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Avoids dividing by zero below. Unscaled time keeps scrolling independent of the game's time
    // scale.
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed drag speed, what the content keeps when released.
        const Vec2 frameVelocity = dragMovedThisFrame_ / dt;
        // A frame of 1/60 s blends in about a sixth of the new speed; from 0.1 s on it replaces
        // the old one. Holding the pointer still feeds in zeros, so a pause before release weakens
        // the glide.
        const float k = std::min(1.0f, dt * 10);
        velocity_ = Vec2::Lerp(velocity_, frameVelocity, k);
        dragMovedThisFrame_ = {};
        return;
    }
    if (!inertia || (std::fabs(velocity_.x) < kStopSpeed && std::fabs(velocity_.y) < kStopSpeed)) {
        velocity_ = {};
        const Vec2 back = ClampOffset();
        // The content or view may have changed size while at rest. An empty move applies the
        // clamp, and testing first keeps listeners from being called every idle frame.
        if (back.x != 0 || back.y != 0) MoveContent({});
        return;
    }
    // decelerationRate is the share of speed left after one second, whatever the frame rate: at
    // 0.25, half a second leaves 0.5.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    MoveContent(velocity_ * dt);
}

// 0 shows the bottom of the content and 1 the top. With a view of 0 to 100 and content from -50 to
// 250, the result is 50 / 200 = 0.25. Content that fits gives 0.
float ScrollRect::verticalNormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b) || b.content.height <= b.view.height) return 0;
    return mathf::Clamp01((b.view.y - b.content.y) / (b.content.height - b.view.height));
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b) || b.content.height <= b.view.height) return;
    const float targetY = b.view.y - mathf::Clamp01(value) * (b.content.height - b.view.height);
    velocity_ = {};
    const bool wasVertical = vertical;
    // MoveContent ignores a disabled axis, so it is enabled for this one call. Listeners run
    // before the old setting returns.
    vertical = true;
    MoveContent({0, targetY - b.content.y});
    vertical = wasVertical;
}

// 0 shows the left end of the content and 1 the right.
float ScrollRect::horizontalNormalizedPosition() const {
    Bounds b;
    if (!GetBounds(b) || b.content.width <= b.view.width) return 0;
    return mathf::Clamp01((b.view.x - b.content.x) / (b.content.width - b.view.width));
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    Bounds b;
    if (!GetBounds(b) || b.content.width <= b.view.width) return;
    // Inverts the getter: for a view starting at 0 and 200 units of hidden width, 0.25 puts the
    // content's left edge at -50.
    const float targetX = b.view.x - mathf::Clamp01(value) * (b.content.width - b.view.width);
    velocity_ = {};
    const bool wasHorizontal = horizontal;
    horizontal = true;
    MoveContent({targetX - b.content.x, 0});
    horizontal = wasHorizontal;
}

}  // namespace engine
