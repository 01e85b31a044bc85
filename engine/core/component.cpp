/*
 * Connects a component to the world, the handle table and the coroutine scheduler. Enabling goes
 * through the world, which is told of real changes only, and coroutines are started under the
 * component's handle id, which later decides whether it may stop them.
 */
#include "engine/core/component.h"

#include "engine/core/coroutine_scheduler.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Normally stopped already by the destroy step; this covers a bare teardown.
    for (const auto& task : coroutines_) task->Stop();
    detail::HandleTable::Instance().Remove(id_);
}

void Component::SetEnabled(bool enable) {
    if (enable == enabled_) return;
    enabled_ = enable;
    if (owner_ != nullptr && !destroying_) Runtime::Current().world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

CoroutineRef Component::StartCoroutine(Coroutine routine) {
    // The enabled flag is not tested here: a disabled component on an active object can still
    // start coroutines.
    if (owner_ == nullptr || destroying_ || !owner_->activeInHierarchy()) {
        base::DebugLog("StartCoroutine: " + (owner_ ? owner_->name : std::string("(detached)")) +
                       " is not active; the coroutine does not run");
        return CoroutineRef{};
    }
    return CoroutineRef(Runtime::Current().coroutines().Start(std::move(routine), id_));
}

void Component::StopCoroutine(const CoroutineRef& routine) {
    const auto& task = routine.task();
    // Index and generation must both match, so a component stops only coroutines it owns, even
    // when a table index has been used before.
    if (task && task->owner.index == id_.index && task->owner.generation == id_.generation) task->Stop();
}

void Component::StopAllCoroutines() {
    // Swapped out first: a stopped frame's locals may start new coroutines here.
    std::vector<std::shared_ptr<detail::CoroutineTask>> running;
    running.swap(coroutines_);
    for (const auto& task : running) task->Stop();
}

void Component::OnMessage(std::string method, MessageHandler handler) {
    handlers_.emplace_back(std::move(method), std::move(handler));
}

}  // namespace engine
