#pragma once
// GameObject: a named node of the scene tree with a 2D transform and components.
//
// Ownership
//   A scene owns its root objects, an object owns its children and its
//   components (unique ownership). Everyone else keeps an ObjectRef / Ref<T>.
//   Create objects with engine::CreateObject(name) (scene root) and remove them
//   with engine::Destroy(obj, delay) (objects.h).
//
// Transform
//   localPosition, localScale and localRotation (degrees, counter-clockwise
//   about z) are relative to the parent. World values compose parent first:
//   world = parent.position + rotate(parent.rotation, parent.lossyScale * local).
//   Nothing is cached, so fields can be written directly at any time.
//
// Activity
//   activeSelf is the object's own flag; activeInHierarchy is true when it and
//   every ancestor are active. Only components of objects active in hierarchy
//   receive Awake/Start/Update (see component.h for the full order).
//   Deactivating an object stops the coroutines of every component below it.
//
// Lookups
//   GameObject::Find(name)  active objects only, current scene first, then the
//                           survivors of scene loads; objects already marked
//                           for destruction are skipped. "A/B/C" finds an
//                           active object named A, then the child path B/C.
//   obj->FindChild("A/B")   child path below obj, inactive children included.
//
// What may change during a traversal
//   Creating objects, adding components, SetActive, SetParent and Destroy are
//   safe from any callback (Update, coroutines, tween callbacks, OnDestroy).
//   DestroyImmediate frees at once: do not call it on an object whose children
//   you are iterating.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
class World;
// Only the world creates objects; use engine::CreateObject.
class ObjectKey {
    friend class World;
    ObjectKey() = default;
};
}  // namespace detail

class GameObject {
public:
    GameObject(detail::ObjectKey, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    int layer = 0;                   // free for the game (e.g. UI vs world)
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;         // degrees about z, counter-clockwise

    // --- activity -----------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy ----------------------------------------------------------
    GameObject* parent() const { return parent_; }
    // nullptr moves the object to the root of its scene. worldPositionStays
    // keeps world position, scale and rotation (local values recomputed);
    // otherwise the local values are kept. Refuses (logs) to parent an object
    // under itself or its own descendants.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    GameObject* root();
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

    GameObject* FindChild(std::string_view path) const;
    static GameObject* Find(std::string_view nameOrPath);

    // --- transform ----------------------------------------------------------
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    Vec3 lossyScale() const;
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

    // --- components ---------------------------------------------------------
    // Constructs T(args...) on this object. Lifecycle: see component.h.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first, this object first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    // Calls every handler registered for `method` (Component::OnMessage) on
    // this object's components, disabled ones included. Returns false when no
    // component handles it.
    bool SendMessage(std::string_view method, const std::string& arg = {});

    // --- lifetime -----------------------------------------------------------
    ObjectRef ref() const { return ObjectRef(this); }
    detail::HandleTable::Id handleId() const { return id_; }
    bool isDestroying() const { return destroying_; }  // marked, freed at frame end
    bool isSurvivor() const;                           // lives in DontDestroyOnLoad

    // Depth-first over this object and its descendants (pre-order).
    void ForEachInTree(const std::function<void(GameObject&)>& visit);

private:
    friend class detail::World;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    detail::HandleTable::Id id_;
    bool activeSelf_ = true;
    bool destroying_ = false;  // marked: freed in this frame's destroy step
    bool dying_ = false;       // its destruction is under way
    bool survivor_ = false;  // set on root objects kept across scene loads
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
