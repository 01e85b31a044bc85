#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging
// along the slider's rectangle (left = min, right = max).
//
// SetValue clamps (and rounds with wholeNumbers) and notifies
// onValueChanged when the value changes; SetValueWithoutNotify does not.
// fillRect's right anchor and handleRect's anchors follow the value.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);  // keeps the value inside
    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

protected:
    void Awake() override;

private:
    void Apply(float value, bool notify);
    void SetFromScreen(Vec2 screenPoint);
    void UpdateVisuals() const;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
