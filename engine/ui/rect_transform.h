#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle.
//
// Units are canvas units (a 1080 x 1920 reference canvas, see canvas.h); the
// object's localPosition is the position of its pivot relative to the
// parent's pivot, like any other object, so world corners come straight from
// the object's transform.
//
//   size              = sizeDelta + (anchorMax - anchorMin) * parent size
//   pivot position    = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                       + anchoredPosition
//
// anchoredPosition and sizeDelta are the stored values: when the parent's
// size changes (a window resize, a re-parent with SetParent(p, false)) the
// layout pass moves the object to keep them. Code that writes localPosition
// directly, or a tween that moves the object, is honoured: the layout pass
// sees the move and shifts anchoredPosition by it.
//
// The layout pass runs before UI events, after tweens and before drawing;
// a value set in code is visible at once through the getters.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform : public Component {
public:
    RectTransform();

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    // Anchors at the parent's corners and a zero sizeDelta: fills the parent.
    void StretchToParent();
    // Size along one axis keeping anchors (axis 0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Local rectangle relative to the pivot: (x, y) lower-left, canvas units.
    Rect rect() const;
    Vec2 size() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vec3 (&corners)[4]) const;

    // The RectTransform of the parent object, or nullptr.
    RectTransform* parentRect() const;

    // Places this object from its stored values, then its children.
    void LayoutTree();
    void LayoutSelf();

protected:
    void Awake() override;

private:
    Vec2 AnchorReference() const;  // parent-space point the anchoredPosition is measured from
    void WriteLocalPosition();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Vec2 lastWritten_{};            // localPosition.xy the layout last wrote
    const GameObject* layoutParent_ = nullptr;  // parent at the last layout (compared only)
    bool placed_ = false;
};

// The object's RectTransform, added if it has none.
RectTransform* EnsureRectTransform(GameObject* object);

}  // namespace engine
