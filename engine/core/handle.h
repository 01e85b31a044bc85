#pragma once
// Weak handles to scene objects and components: index + generation.
//
// The owner (a scene for its root objects, an object for its children and
// components) holds the only owning pointer. Everyone else keeps an ObjectRef
// or a Ref<T>. A handle is 8 bytes, zero means none, and Get() returns nullptr
// once its target has been destroyed: the slot's generation moved on, so a
// stale handle is detected instead of dereferenced, even after the slot is
// reused by a new object.
//
// The table is process-wide and used from the main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Component;

namespace detail {

class HandleTable {
public:
    struct Id {
        uint32_t index = 0;       // 0 = none
        uint32_t generation = 0;
    };

    static HandleTable& Instance();

    Id Add(void* target);
    void Remove(Id id);
    void* Resolve(Id id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    // Live slots, for leak checks in tests.
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace detail

// Weak handle to a GameObject.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* object);  // NOLINT(google-explicit-constructor): nullptr -> none
    ObjectRef(std::nullptr_t) {}          // NOLINT(google-explicit-constructor)

    GameObject* Get() const {
        return static_cast<GameObject*>(detail::HandleTable::Instance().Resolve(id_));
    }
    GameObject* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const {
        return id_.index == o.id_.index && id_.generation == o.id_.generation;
    }
    // True when this handle was never set (as opposed to set but gone).
    bool empty() const { return id_.index == 0; }

private:
    detail::HandleTable::Id id_;
};

// Weak handle to a component of type T (or derived).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(const T* component);  // NOLINT(google-explicit-constructor); defined in component.h

    T* Get() const {
        return static_cast<T*>(
            static_cast<Component*>(detail::HandleTable::Instance().Resolve(id_)));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const {
        return id_.index == o.id_.index && id_.generation == o.id_.generation;
    }
    bool empty() const { return id_.index == 0; }

private:
    detail::HandleTable::Id id_;
};

}  // namespace engine
