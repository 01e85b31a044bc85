#include "engine/core/component.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace engine {

Component::Component() = default;

Component::~Component() { detail::HandleTable::Instance().Remove(id_); }

void Component::SetEnabled(bool enable) {
    if (enable == enabled_) return;
    enabled_ = enable;
    if (owner_ != nullptr && !destroying_) Runtime::Current().world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

CoroutineRef Component::StartCoroutine(Coroutine routine) {
    if (owner_ == nullptr || destroying_ || !owner_->activeInHierarchy()) {
        base::DebugLog("StartCoroutine: " + (owner_ ? owner_->name : std::string("(detached)")) +
                       " is not active; the coroutine does not run");
        return CoroutineRef{};
    }
    return CoroutineRef(Runtime::Current().coroutines().Start(std::move(routine), id_));
}

void Component::StopCoroutine(const CoroutineRef& routine) {
    const auto& task = routine.task();
    if (task && task->owner.index == id_.index && task->owner.generation == id_.generation) task->Stop();
}

void Component::StopAllCoroutines() { Runtime::Current().coroutines().StopOwnedBy(id_); }

void Component::OnMessage(std::string method, MessageHandler handler) {
    handlers_.emplace_back(std::move(method), std::move(handler));
}

}  // namespace engine
