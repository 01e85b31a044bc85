/*
 * Runs coroutines in steps on behalf of their owner components. Start moves a coroutine's frame
 * into a shared task and resumes it at once; each co_await then stores its wait condition in that
 * task through await_transform and suspends. Advance walks the task list, asks Due whether a wait
 * is over and calls Resume, which also frees ended frames and wakes the tasks awaiting them. Stop
 * can come at any point, so a frame that is currently executing is only marked and gets destroyed
 * once control is back in Resume.
 */
#include "engine/core/coroutine.h"

#include <algorithm>
#include <exception>

#include "base/log.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Small slack so that summed float frame times reach their due times.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// --- Coroutine ----------------------------------------------------------------

Coroutine Coroutine::promise_type::get_return_object() { return Coroutine(Handle::from_promise(*this)); }

// Runs inside the handler for the escaped exception, so the bare throw raises it again just to
// read its message. The coroutine then reaches its final suspend point, where Resume finds it done
// and uses the threw flag to report Cancelled instead of Finished.
void Coroutine::promise_type::unhandled_exception() {
    if (task != nullptr) task->threw = true;
    try {
        throw;
    } catch (const std::exception& e) {
        base::DebugLog(std::string("Coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        base::DebugLog("Coroutine stopped by an exception");
    }
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(NextFrame) {
    task->wait = detail::CoroutineTask::Wait::NextFrame;
    Runtime::Current().coroutines().BeginWait(*task);
    return {};
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(WaitSeconds wait) {
    task->wait = detail::CoroutineTask::Wait::GameTime;
    // The due time is fixed when the wait starts: at game time 10, a wait of 0.5 is due at 10.5.
    task->resumeAt = Runtime::Current().clock().time + wait.seconds;
    Runtime::Current().coroutines().BeginWait(*task);
    return {};
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(WaitRealSeconds wait) {
    task->wait = detail::CoroutineTask::Wait::RealTime;
    task->resumeAt = Runtime::Current().clock().unscaledTime + wait.seconds;
    Runtime::Current().coroutines().BeginWait(*task);
    return {};
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(WaitUntil& wait) {
    task->wait = detail::CoroutineTask::Wait::Predicate;
    // The task gets its own copy of the predicate, and the caller's named WaitUntil keeps its own.
    task->predicate = wait.predicate;
    Runtime::Current().coroutines().BeginWait(*task);
    return {};
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(Coroutine&& child) {
    // The child gets the same owner and runs right here up to its first suspension. If it ends
    // during that, the reference is no longer running and the parent continues without suspending.
    // Stopping only the parent later leaves the child running.
    auto started = Runtime::Current().coroutines().Start(std::move(child), task->owner);
    return await_transform(CoroutineRef(std::move(started)));
}

detail::CoroutineAwait Coroutine::promise_type::await_transform(const CoroutineRef& other) {
    // A finished, cancelled or empty reference has nothing to wait for, so the coroutine goes
    // straight on.
    if (!other.isRunning()) return {true};
    task->wait = detail::CoroutineTask::Wait::Task;
    task->awaited = other.task();
    Runtime::Current().coroutines().BeginWait(*task);
    return {};
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

// --- CoroutineRef -------------------------------------------------------------

CoroutineState CoroutineRef::state() const { return task_ ? task_->state : CoroutineState::Cancelled; }

void CoroutineRef::Stop() const {
    if (task_) task_->Stop();
}

namespace detail {

// --- CoroutineTask ------------------------------------------------------------

CoroutineTask::~CoroutineTask() {
    if (handle) handle.destroy();
}

void CoroutineTask::Stop() {
    if (state != CoroutineState::Running) return;
    state = CoroutineState::Cancelled;
    // Dropping these releases the awaited task and whatever the predicate captured, even if
    // someone still holds the task.
    awaited.reset();
    predicate = nullptr;
    if (resuming) {
        stopRequested = true;  // the frame is on the stack; freed after resume returns
        return;
    }
    if (handle) {
        // The member is cleared before the frame goes, because destructors of the frame's locals
        // can run code that reaches this task again.
        Coroutine::Handle h = handle;
        handle = {};
        h.destroy();
    }
}

// --- CoroutineScheduler -------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

std::shared_ptr<CoroutineTask> CoroutineScheduler::Start(Coroutine routine, HandleTable::Id owner) {
    auto task = std::make_shared<CoroutineTask>();
    task->owner = owner;
    task->handle = routine.Release();
    if (!task->handle) {
        task->state = CoroutineState::Finished;
        return task;
    }
    // The promise holds a plain pointer to its task. This holds up because the task owns the frame
    // and destroys it at the latest in its own destructor.
    task->handle.promise().task = task.get();
    // The task must be listed before the first Resume, so that StopAll and the owner can already
    // reach it while its body runs.
    tasks_.push_back(task);
    // The owner keeps its own list (pruned here), so it stops its coroutines
    // without a scan over every task.
    auto* component = static_cast<Component*>(HandleTable::Instance().Resolve(owner));
    if (component != nullptr) {
        std::erase_if(component->coroutines_, [](const auto& t) { return t->state != CoroutineState::Running; });
        component->coroutines_.push_back(task);
    }
    Resume(task);
    return task;
}

void CoroutineScheduler::BeginWait(CoroutineTask& task) { task.waitFrame = Runtime::Current().clock().frameCount; }

bool CoroutineScheduler::Due(const CoroutineTask& task) const {
    const Clock& clock = Runtime::Current().clock();
    // Waiting on a task skips the frame check below, so the waiter may go on in the frame the
    // other one ended. This also catches an awaited task that was cancelled through Stop, which
    // wakes nobody itself.
    if (task.wait == CoroutineTask::Wait::Task) return !task.awaited || task.awaited->state != CoroutineState::Running;
    // A wait begun in frame 7 is due in frame 8 at the earliest, even for zero seconds or a
    // predicate that is already true.
    if (clock.frameCount <= task.waitFrame) return false;
    switch (task.wait) {
        case CoroutineTask::Wait::None:
        case CoroutineTask::Wait::NextFrame: return true;
        case CoroutineTask::Wait::GameTime: return clock.time + kTimeSlack >= task.resumeAt;
        case CoroutineTask::Wait::RealTime: return clock.unscaledTime + kTimeSlack >= task.resumeAt;
        case CoroutineTask::Wait::Predicate: return !task.predicate || task.predicate();
        case CoroutineTask::Wait::Task: break;
    }
    return true;
}

void CoroutineScheduler::Resume(const std::shared_ptr<CoroutineTask>& task) {
    // The old wait is cleared first, since the body sets a new one if it suspends again.
    task->wait = CoroutineTask::Wait::None;
    task->awaited.reset();
    task->predicate = nullptr;
    task->resuming = true;
    task->handle.resume();
    task->resuming = false;

    // After a Stop from inside the body, the frame is merely suspended at its next co_await or
    // done; either way it is freed below.
    const bool ended = task->stopRequested || task->handle.done();
    if (!ended) return;
    // A state already set to Cancelled by Stop is kept.
    if (task->state == CoroutineState::Running) {
        task->state = task->threw ? CoroutineState::Cancelled : CoroutineState::Finished;
    }
    Coroutine::Handle h = task->handle;
    task->handle = {};
    h.destroy();

    // Whoever awaits this task goes on at once rather than a frame later.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        // Resuming a waiter can start coroutines and so grow tasks_, hence the index loop and the
        // copied pointer, which keeps the waiter alive.
        std::shared_ptr<CoroutineTask> waiter = tasks_[i];
        if (waiter->state == CoroutineState::Running && !waiter->resuming &&
            waiter->wait == CoroutineTask::Wait::Task && waiter->awaited == task) {
            Resume(waiter);
        }
    }
}

void CoroutineScheduler::Advance() {
    const size_t count = tasks_.size();  // started during this pass: next frame
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        std::shared_ptr<CoroutineTask> task = tasks_[i];
        if (task->state != CoroutineState::Running || task->resuming || !task->handle) continue;
        if (Due(*task)) Resume(task);
    }
    // Ended tasks are removed after the walk, so the pass does not shift the indices it is using.
    std::erase_if(tasks_, [](const std::shared_ptr<CoroutineTask>& t) { return t->state != CoroutineState::Running; });
}

void CoroutineScheduler::StopAll() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        std::shared_ptr<CoroutineTask> task = tasks_[i];
        task->Stop();
    }
    tasks_.clear();
}

size_t CoroutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) {
        return t->state == CoroutineState::Running;
    }));
}

}  // namespace detail

}  // namespace engine
