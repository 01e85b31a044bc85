/*
 * Maps each registered target to a slot index and generation, and on removal advances the
 * generation before the slot joins the free list, which is what makes outstanding ids stop
 * resolving.
 */
#include "engine/core/handle.h"

#include "engine/core/game_object.h"

namespace engine {

namespace detail {

HandleTable& HandleTable::Instance() {
    static HandleTable table;
    return table;
}

HandleTable::Id HandleTable::Add(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    ++live_;
    return {index, slots_[index].generation};
}

void HandleTable::Remove(Id id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& slot = slots_[id.index];
    // A repeated Remove stops here, because the first took the slot from, say, generation 1 to 2;
    // otherwise the index would enter free_ twice and two targets could share a slot.
    if (slot.generation != id.generation) return;
    slot.target = nullptr;
    // Skip generation 0 on wrap-around so a default Id never matches.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
    --live_;
}

}  // namespace detail

ObjectRef::ObjectRef(const GameObject* object) {
    if (object != nullptr) id_ = object->handleId();
}

}  // namespace engine
