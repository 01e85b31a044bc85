#pragma once
// Timed sequences as C++20 coroutines owned by a component.
//
//   engine::Coroutine Blink() {
//       co_await engine::NextFrame();
//       co_await engine::WaitSeconds(0.5f);        // game time (scaled)
//       co_await engine::WaitRealSeconds(1);       // unscaled time
//       engine::WaitUntil untilDone([&] { return done; });
//       co_await untilDone;                        // named: see WaitUntil
//       co_await OtherRoutine();                   // runs it, waits for its end
//   }
//   StartCoroutine(Blink());
//
// Rules
//   - A coroutine runs synchronously from StartCoroutine up to its first
//     co_await; afterwards it resumes in the frame's coroutine step (after
//     Update), never in the frame it suspended in.
//   - WaitSeconds(t) resumes in the first coroutine step at which game time
//     has advanced by at least t since the wait began; WaitRealSeconds uses
//     unscaled time. WaitUntil checks its predicate once per frame.
//   - Time enters only through Runtime::Frame; nothing reads a clock.
//   - When the owner component is destroyed, or its object leaves the active
//     hierarchy, or StopCoroutine is called, the coroutine frame is destroyed
//     (locals run their destructors) and its state reads Cancelled. Stopping
//     is safe from inside the coroutine itself and safe to repeat.
//   - An exception escaping a coroutine is logged and the coroutine cancelled.
//   - Prefer Destroy (deferred) over DestroyImmediate for a coroutine's own
//     object: after DestroyImmediate the owner is gone, and the coroutine must
//     reach its next co_await without touching it.

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

enum class CoroutineState { Running, Finished, Cancelled };

struct NextFrame {};
// Constructors of their own, so `WaitSeconds(t)` also compiles where clang
// predates aggregates initialised with parentheses (clang 16; the Android NDK
// before r26 ships older).
struct WaitSeconds {
    explicit constexpr WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitRealSeconds {
    explicit constexpr WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
};
// Awaited by name only: GCC 12 destroys the temporaries of a co_await
// expression twice, so an inline `co_await WaitUntil([d] { ... })` whose
// lambda owns something (a shared_ptr captured by value) frees it twice. The
// rvalue form is therefore refused at compile time.
struct WaitUntil {
    std::function<bool()> predicate;
};

class Coroutine;
class CoroutineRef;

namespace detail {

class CoroutineTask;

// A suspension point: ready() means "continue without suspending".
struct CoroutineAwait {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a coroutine function. Move-only; nothing runs until it
// is handed to Component::StartCoroutine (dropping it unstarted frees it).
class Coroutine {
public:
    struct promise_type {
        detail::CoroutineTask* task = nullptr;  // set when started

        Coroutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        detail::CoroutineAwait await_transform(NextFrame wait);
        detail::CoroutineAwait await_transform(WaitSeconds wait);
        detail::CoroutineAwait await_transform(WaitRealSeconds wait);
        detail::CoroutineAwait await_transform(WaitUntil& wait);
        detail::CoroutineAwait await_transform(WaitUntil&& wait) = delete;
        detail::CoroutineAwait await_transform(Coroutine&& child);
        detail::CoroutineAwait await_transform(const CoroutineRef& other);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to a task (used by the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// Observes a started coroutine; it can be stopped or awaited. Copyable.
class CoroutineRef {
public:
    CoroutineRef() = default;
    explicit CoroutineRef(std::shared_ptr<detail::CoroutineTask> task) : task_(std::move(task)) {}

    CoroutineState state() const;
    bool isRunning() const { return state() == CoroutineState::Running; }
    void Stop() const;  // same as the owner's StopCoroutine
    const std::shared_ptr<detail::CoroutineTask>& task() const { return task_; }

private:
    std::shared_ptr<detail::CoroutineTask> task_;  // empty reads Cancelled
};

// Shorter names for the same waits.
using Seconds = WaitSeconds;
using RealSeconds = WaitRealSeconds;
using Until = WaitUntil;

}  // namespace engine
