/*
 * Holds one value in a range and mirrors it in the anchors of the fill and the handle. Setters,
 * range changes and pointer input all end in Apply, which bounds, stores, redraws and then
 * notifies. A pointer position goes from screen to world to local space and becomes a 0 to 1
 * fraction first.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/world_transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Awake() {
    EnsureRectTransform(gameObject());
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Apply(value_, true);
}

// Equal ends read 0 instead of dividing by zero. A reversed range works too: from 10 to 0, the
// value 2.5 gives 0.75.
float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(mathf::LerpUnclamped(min_, max_, mathf::Clamp01(t))); }

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
    // Sorted only for the clamp; min_ and max_ keep their direction for the fraction.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float v = mathf::Clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because SetRange can move the fraction on its own.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() const {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0, 0}, {t, 1});
    if (RectTransform* handle = handleRect.Get()) handle->SetAnchors({t, 0}, {t, 1});
}

void Slider::SetFromScreen(Vec2 screenPoint) {
    const Camera* camera = Camera::main();
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (camera == nullptr || rt == nullptr) return;
    const WorldTransform transform(*gameObject());
    if (std::fabs(transform.scale.x) < 1e-9f) return;
    const Vec2 local = transform.Inverse(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}));
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    // r.x is the left edge in local space: with x = -100 and width 200, a press at -50 gives 0.25.
    // Drags past either end are clamped in SetNormalizedValue.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    if (interactable) SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (interactable) SetFromScreen(event.position);
}

}  // namespace engine
