#pragma once
// Component: behaviour attached to a GameObject.
//
// Lifecycle, in this order for each component:
//   Awake      once, when the component exists on an object that is active in
//              hierarchy: at AddComponent, or later when the object first
//              becomes active. Inside a build (a scene builder, a template
//              factory, or an explicit BuildScope) Awake is postponed until the
//              outermost build returns, so the wiring code can set fields
//              first, as a scene editor would have.
//   OnEnable   right after Awake, and each time the component becomes enabled
//              and active in hierarchy again.
//   Start      once, at the start of the update step of the first frame in
//              which the component is enabled and active, before its first
//              Update. A component added during a frame starts next frame.
//   Update     every frame while enabled and active in hierarchy, in creation
//              order of the components (not hierarchy order).
//   OnDisable  when it stops being enabled and active (also before OnDestroy).
//   OnDestroy  when destroyed, only if Awake ran. A destroyed tree calls
//              OnDestroy parent first, then children in sibling order; every
//              object of the tree is still reachable during these calls and is
//              freed after all of them ran.
// Coroutines owned by a component are cancelled when it is destroyed or its
// object leaves the active hierarchy.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;
namespace detail {
class World;
class CoroutineScheduler;
}  // namespace detail

using MessageHandler = std::function<void(const std::string& arg)>;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enable);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the coroutine at once up to its first co_await, then the frame loop
    // resumes it. On an object not active in hierarchy it is not started (a log
    // line says so) and the returned handle reads Cancelled.
    CoroutineRef StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineRef& routine);
    void StopAllCoroutines();

    // Registers a handler for GameObject::SendMessage / host messages.
    void OnMessage(std::string method, MessageHandler handler);

    detail::HandleTable::Id handleId() const { return id_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class detail::World;
    friend class detail::CoroutineScheduler;
    friend class GameObject;

    detail::HandleTable::Id id_;
    GameObject* owner_ = nullptr;
    uint64_t serial_ = 0;          // creation order
    size_t updateSlot_ = 0;        // index in the world's update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    std::vector<std::pair<std::string, MessageHandler>> handlers_;
    // Coroutines started here, so stopping them never scans every task.
    std::vector<std::shared_ptr<detail::CoroutineTask>> coroutines_;
};

template <class T>
Ref<T>::Ref(const T* component) {
    if (component != nullptr) id_ = static_cast<const Component*>(component)->handleId();
}

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
