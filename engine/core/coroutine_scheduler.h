#pragma once
// The scheduler behind Component::StartCoroutine (internal to core).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace engine::detail {

class CoroutineTask {
public:
    enum class Wait : uint8_t { None, NextFrame, GameTime, RealTime, Predicate, Task };

    Coroutine::Handle handle{};
    HandleTable::Id owner;        // the owning component
    CoroutineState state = CoroutineState::Running;
    Wait wait = Wait::None;
    uint64_t waitFrame = 0;       // frame in which the wait began
    double resumeAt = 0;          // for GameTime / RealTime
    std::function<bool()> predicate;
    std::shared_ptr<CoroutineTask> awaited;  // for Task
    bool resuming = false;        // inside handle.resume()
    bool stopRequested = false;   // Stop() while resuming
    bool threw = false;

    ~CoroutineTask();
    void Stop();
};

class CoroutineScheduler {
public:
    ~CoroutineScheduler();
    std::shared_ptr<CoroutineTask> Start(Coroutine routine, HandleTable::Id owner);
    // Resumes every task whose wait is over (tasks created now wait a frame).
    void Advance();
    void StopAll();
    size_t runningCount() const;

    // Used by the promise's await_transform.
    void BeginWait(CoroutineTask& task);

private:
    void Resume(const std::shared_ptr<CoroutineTask>& task);
    bool Due(const CoroutineTask& task) const;
    std::vector<std::shared_ptr<CoroutineTask>> tasks_;
};

}  // namespace engine::detail
