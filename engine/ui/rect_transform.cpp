/*
 * Turns anchors, pivot, size and anchored position into the object's localPosition, and folds
 * outside moves of localPosition back into the stored values. Sizes and rectangles are computed on
 * demand up the parent chain, never cached, while positions are pushed into localPosition by
 * WriteLocalPosition. The copy of the last written position ties the two together: any difference
 * from it is a move made elsewhere. A method that rewrites the position must therefore absorb that
 * difference first, or the move is lost.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul2(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform::RectTransform() = default;

// A setter may have placed the object before this runs; placed_ then keeps the stored values from
// being overwritten. Otherwise an object at (30, 40) with its anchor reference at (10, 0) starts
// with an anchoredPosition of (20, 40).
void RectTransform::Awake() {
    // Whatever localPosition the object had is where it stays.
    if (!placed_) {
        anchoredPosition_ = gameObject()->localPosition.xy() - AnchorReference();
        lastWritten_ = gameObject()->localPosition.xy();
        layoutParent_ = gameObject()->parent();
        placed_ = true;
    }
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Recurses to the topmost RectTransform. With anchors at 0 and 1, a parent 1080 wide and a
// sizeDelta of -40, the width is 1040; with equal anchors the parent adds nothing.
Vec2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    return sizeDelta_ + Mul2(anchorMax_ - anchorMin_, parentSize);
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Without a parent rectangle the reference is the origin, so anchoredPosition equals
// localPosition. In a centred 1080 x 1920 parent, both anchors at (0, 1) give (-540, 960), the
// top-left corner.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return {};
    const Rect pr = parent->rect();
    const Vec2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

Vec2 RectTransform::anchoredPosition() const {
    if (!gameObject()) return anchoredPosition_;
    // A direct move of the object since the last layout counts at once.
    return anchoredPosition_ + (gameObject()->localPosition.xy() - lastWritten_);
}

// Leaves z alone. Setting lastWritten_ to the same point brings the pending move back to zero, so
// the next layout does not count it twice.
void RectTransform::WriteLocalPosition() {
    GameObject* o = gameObject();
    if (!o) return;
    const Vec2 p = AnchorReference() + anchoredPosition_;
    o->localPosition.x = p.x;
    o->localPosition.y = p.y;
    lastWritten_ = p;
    layoutParent_ = o->parent();
    placed_ = true;
}

void RectTransform::LayoutSelf() {
    GameObject* o = gameObject();
    if (!o) return;
    // The parent changed since the last layout, so the old difference mixes two coordinate spaces
    // and cannot simply be added as in the else branch.
    if (o->parent() != layoutParent_) {
        // Re-parented keeping world placement: the new local position is the
        // truth. Keeping local values: the stored ones are.
        if (o->localPosition.xy() != lastWritten_) {
            anchoredPosition_ = o->localPosition.xy() - AnchorReference();
        }
    } else {
        anchoredPosition_ += o->localPosition.xy() - lastWritten_;
    }
    WriteLocalPosition();
}

void RectTransform::LayoutTree() {
    LayoutSelf();
    GameObject* o = gameObject();
    for (size_t i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->GetChild(i);
        // Skipped children keep their old localPosition until a pass finds them active. The walk
        // also stops at a child without a RectTransform, so rectangles below it are not reached
        // from here.
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) rt->LayoutTree();
    }
}

void RectTransform::SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Reads the position through the getter before anything changes, to keep a direct move that no
    // layout has absorbed yet. The object then shifts, since the same anchoredPosition is measured
    // from a new reference.
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    WriteLocalPosition();
}

void RectTransform::SetPivot(Vec2 value) {
    anchoredPosition_ = anchoredPosition();
    pivot_ = value;
    WriteLocalPosition();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    anchoredPosition_ = anchoredPosition();
    sizeDelta_ = value;
    WriteLocalPosition();
}

// Needs no folding: the new value replaces any pending direct move.
void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchoredPosition_ = value;
    WriteLocalPosition();
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    WriteLocalPosition();
}

// Solves the size formula for sizeDelta. For a width of 600 with anchors 0 to 0.5 in a parent 1080
// wide, delta.x is 600 - 540 = 60. Any axis other than 0 is treated as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    Vec2 delta = sizeDelta_;
    if (axis == 0) {
        delta.x = value - (anchorMax_.x - anchorMin_.x) * parentSize.x;
    } else {
        delta.y = value - (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    const Rect r = rect();
    const GameObject* o = gameObject();
    corners[0] = o->TransformPoint({r.x, r.y, 0});
    corners[1] = o->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = o->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = o->TransformPoint({r.x + r.width, r.y, 0});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return {c[0], c[1], c[2], c[3]};
}

RectTransform* EnsureRectTransform(GameObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

}  // namespace engine

