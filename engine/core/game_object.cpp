/*
 * Implements the object tree: activity, parenting, sibling order, lookup by name, transforms and
 * message delivery. Parents own their children, while roots are held by the world in separate
 * scene and survivor lists, so moves between parents go through the world's Detach and AttachRoot.
 * World position, rotation and scale are not stored; they are worked out from the local values up
 * the parent chain at each call. Changes of effective activity are reported to the world after the
 * tree has its new shape.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

detail::World& TheWorld() { return Runtime::Current().world(); }

// Turns counterclockwise in the x/y plane and leaves z alone: (1, 0) by 90 degrees becomes (0, 1).
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float rad = degrees * mathf::kPi / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale cannot be inverted, so such an axis yields 0 instead of infinity or NaN.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

// Splits "a/b/c" into "a" and the rest "b/c". Without a slash the rest is empty, and the same goes
// for "a/".
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

// Pre-order over active objects not marked for destruction.
GameObject* FindActiveByName(GameObject& object, std::string_view name) {
    // The search starts at the roots, so testing each object's own flag on the way down is enough:
    // an inactive object hides its whole subtree.
    if (!object.activeSelf() || object.isDestroying()) return nullptr;
    if (object.name == name) return &object;
    for (size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = FindActiveByName(*object.GetChild(i), name)) return found;
    }
    return nullptr;
}

void CollectActiveByName(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
    if (!object.activeSelf() || object.isDestroying()) return;
    if (object.name == name) out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) CollectActiveByName(*object.GetChild(i), name, out);
}

}  // namespace

GameObject::GameObject(detail::ObjectKey, std::string objectName) : name(std::move(objectName)) {
    id_ = detail::HandleTable::Instance().Add(this);
}

GameObject::~GameObject() {
    // Components before children, both after their handles were cut by the
    // world; removing again is a no-op then, and covers a bare teardown.
    components_.clear();
    children_.clear();
    detail::HandleTable::Instance().Remove(id_);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool before = activeInHierarchy();
    activeSelf_ = active;
    const bool after = activeInHierarchy();
    // The world hears only of a change in effective state. Switching an object under an inactive
    // parent just stores the flag, which counts once the parent is active.
    if (before != after) TheWorld().OnActiveChanged(*this, after);
}

bool GameObject::isSurvivor() const {
    const GameObject* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    // Only the flag of the topmost object counts, so a whole tree survives or goes together.
    return top->survivor_;
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also rejects making an object its own parent.
    // Either case would close a loop and the walks up the tree would not end.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        base::DebugLog("SetParent: cannot put " + name + " under its own descendant " + newParent->name);
        return;
    }
    // World values, activity and survivor status all depend on the current parent chain, so they
    // must be read before Detach.
    const Vec3 worldPos = position();
    const Vec3 worldScale = lossyScale();
    const float worldRot = rotation();
    const bool before = activeInHierarchy();
    const bool keepSurvivor = isSurvivor();

    detail::World& world = TheWorld();
    std::unique_ptr<GameObject> owned = world.Detach(*this);
    if (!owned) return;
    if (newParent != nullptr) {
        parent_ = newParent;
        // Below a parent the status comes from the new root, so the object's own flag is cleared.
        survivor_ = false;
        newParent->children_.push_back(std::move(owned));
    } else {
        // An object that becomes a root takes along the status its former root had.
        world.AttachRoot(std::move(owned), keepSurvivor);
    }

    // Without this step the local values stay as they are, and the object shifts with its new
    // parent's transform.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
        // World scale 2 under a parent of scale 4 needs local scale 0.5.
        localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                      SafeDivide(worldScale.z, parentScale.z)};
    }
    const bool after = activeInHierarchy();
    // Reported last, so callbacks see the object already in its new place.
    if (before != after) world.OnActiveChanged(*this, after);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto& siblings = TheWorld().SiblingsOf(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = TheWorld().SiblingsOf(*this);
    const int from = GetSiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indices are moved to the nearest end, so a negative index means first.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto begin = siblings.begin();
    if (from < to) {
        // Rotating only the span between both places keeps the others in order: in A B C D, moving
        // index 1 to 3 gives A C D B.
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        // The opposite direction: moving index 3 to 1 in A B C D gives A D B C.
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

// The size is one past the last index, and SetSiblingIndex clamps it back.
void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(TheWorld().SiblingsOf(*this).size())); }

// Walks down one level per segment and takes the first child with that name, without going back to
// try a later one of the same name. Inactive objects are found too, and an empty path returns this
// object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::string_view rest;
        const std::string_view segment = FirstSegment(path, rest);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == segment) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        path = rest;
    }
    return const_cast<GameObject*>(current);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    detail::World& world = TheWorld();
    std::string_view rest;
    const std::string_view first = FirstSegment(nameOrPath, rest);
    if (rest.empty()) {
        // Scene objects are searched before survivors, so they win when names are equal.
        for (auto* roots : {&world.sceneRoots(), &world.survivorRoots()}) {
            for (auto& r : *roots) {
                if (GameObject* found = FindActiveByName(*r, first)) return found;
            }
        }
        return nullptr;
    }
    // A path: any active object named like the first segment whose child
    // path resolves to an active object.
    std::vector<GameObject*> starts;
    // All objects matching the first segment are collected, because the first of them may lack the
    // rest of the path.
    for (auto* roots : {&world.sceneRoots(), &world.survivorRoots()}) {
        for (auto& r : *roots) CollectActiveByName(*r, first, starts);
    }
    for (GameObject* start : starts) {
        GameObject* found = start->FindChild(rest);
        // FindChild ignores activity, so the result is checked here, and a failed candidate lets
        // the next one try.
        if (found != nullptr && found->activeInHierarchy() && !found->isDestroying()) return found;
    }
    return nullptr;
}

Vec3 GameObject::TransformPoint(Vec3 localPoint) const {
    // Scale, then rotate, then move. With position (10, 0), rotation 90 and scale 2, the point (1,
    // 0) becomes (2, 0), then (0, 2), then (10, 2).
    return position() + RotateZ(Vec3::Scale(lossyScale(), localPoint), rotation());
}

Vec3 GameObject::InverseTransformPoint(Vec3 worldPoint) const {
    // Undoes TransformPoint in reverse order: (10, 2) in that example goes to (0, 2), (2, 0) and
    // back to (1, 0).
    const Vec3 d = RotateZ(worldPoint - position(), -rotation());
    const Vec3 s = lossyScale();
    return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec3 worldPosition) {
    localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Vec3 GameObject::lossyScale() const {
    // Scales are multiplied axis by axis and rotations between the levels are ignored.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Angles are added up without wrapping, so 270 under a parent at 180 reads 450.
float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void GameObject::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->id_ = detail::HandleTable::Instance().Add(raw);
    components_.push_back(std::move(component));
    // Registered last, when owner, handle and list entry are in place for whatever the world does
    // with the component.
    TheWorld().Register(raw);
}

bool GameObject::SendMessage(std::string_view method, const std::string& arg) {
    // Handlers are copied before each call: a handler may add or remove
    // components or destroy this object.
    ObjectRef self(this);
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Both handles are tested after each call, since a handler may destroy the object or just
        // this component, and going on would then read freed memory.
        Ref<Component> alive(c);
        for (size_t h = 0; h < c->handlers_.size(); ++h) {
            if (c->handlers_[h].first != method) continue;
            MessageHandler handler = c->handlers_[h].second;
            handled = true;
            handler(arg);
            if (!self || !alive) return handled;
        }
    }
    return handled;
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Parent first, then children in order. The index loop stays valid if a visit appends
    // children, and those are visited as well.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(visit);
}

}  // namespace engine
