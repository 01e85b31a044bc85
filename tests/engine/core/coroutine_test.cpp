// Coroutines owned by components: waits in game and real time, nesting,
// stopping, and ending with their owner (frames freed; run under ASan too).

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

using engine::Coroutine;
using engine::CoroutineRef;
using engine::CoroutineState;
using engine::CreateObject;
using engine::Runtime;
using enginetest::EventLog;
using enginetest::Take;

namespace {

// Counts live coroutine frames through a local that dies with the frame.
struct FrameGuard {
    // The counter is static and outlives a test, so a test that reads it sets it to 0 first. A
    // non-zero value after the run means a guarded coroutine body was left suspended.
    static inline int alive = 0;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
    // With copies deleted, each increment is matched by exactly one decrement.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

struct Host : engine::Component {
    EventLog* log = nullptr;
    bool flag = false;

    // Passes through four kinds of wait in turn. The line logged after a wait tells the test in
    // which frame that wait ended.
    Coroutine Steps() {
        FrameGuard guard;
        log->push_back("begin");
        co_await engine::NextFrame();
        log->push_back("next frame");
        co_await engine::WaitSeconds(0.5f);
        log->push_back("after 0.5 game s");
        co_await engine::WaitRealSeconds(0.5f);
        log->push_back("after 0.5 real s");
        // The condition is a named local, so it stays in the coroutine frame while the wait is
        // suspended. It reads flag through this and therefore sees a change made between frames.
        engine::WaitUntil untilFlag{[this] { return flag; }};
        co_await untilFlag;
        log->push_back("flag seen");
    }

    // The frame keeps just the pointer in name, so the text must outlive the coroutine; the string
    // literals passed by Parent do.
    Coroutine Child(const char* name, float seconds) {
        FrameGuard guard;
        log->push_back(std::string(name) + " starts");
        co_await engine::WaitSeconds(seconds);
        log->push_back(std::string(name) + " ends");
    }

    // Nests in two ways: awaiting a Coroutine directly, and awaiting the ref of one that
    // StartCoroutine has already set going.
    Coroutine Parent() {
        FrameGuard guard;
        co_await Child("a", 0.2f);
        log->push_back("parent after a");
        // StartCoroutine runs the child to its first wait at once, so "b starts" is logged before
        // Parent suspends on b.
        CoroutineRef b = StartCoroutine(Child("b", 0.2f));
        co_await b;
        log->push_back("parent after b");
    }

    // Has no exit of its own, so guard is released only when something destroys the suspended
    // frame.
    Coroutine Forever() {
        FrameGuard guard;
        for (;;) co_await engine::NextFrame();
    }
};

// The log is declared before the runtime and so is destroyed after it, which keeps the host's log
// pointer valid during teardown.
struct Fixture {
    EventLog log;
    Runtime rt;
    Host* host = nullptr;
    Fixture() {
        host = CreateObject("Host")->AddComponent<Host>();
        host->log = &log;
    }
    // Frames until `line` shows up (or a limit), returning the count.
    int FramesUntil(const std::string& line, float dt, int limit = 200) {
        // The count is relative to this call, and the log is searched after a frame has run. A
        // line that was already there would therefore give 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            rt.Frame(dt);
            if (std::find(log.begin(), log.end(), line) != log.end()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(Coroutines, WaitsResumeOnLaterFramesInGameAndRealTime) {
    FrameGuard::alive = 0;
    Fixture f;
    // A 0.1 s frame now adds 0.05 s of game time. The 0.5 s game wait takes 0.5 / 0.05 = 10
    // frames, while the 0.5 s real wait takes 0.5 / 0.1 = 5.
    engine::Time::SetTimeScale(0.5f);  // game time runs at half speed
    CoroutineRef steps = f.host->StartCoroutine(f.host->Steps());
    EXPECT_EQ(Take(f.log), (EventLog{"begin"})) << "runs at once to its first wait";
    EXPECT_EQ(f.FramesUntil("next frame", 0.1f), 1);
    EXPECT_EQ(f.FramesUntil("after 0.5 game s", 0.1f), 10) << "0.5 s of game time at half speed";
    EXPECT_EQ(f.FramesUntil("after 0.5 real s", 0.1f), 5) << "real time ignores the scale";
    // The flag is still false, so three frames pass without the line and the helper returns -1.
    EXPECT_EQ(f.FramesUntil("flag seen", 0.1f, 3), -1);
    f.host->flag = true;
    EXPECT_EQ(f.FramesUntil("flag seen", 0.1f), 1);
    EXPECT_EQ(steps.state(), CoroutineState::Finished);
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST(Coroutines, AwaitingAnotherCoroutineContinuesWhenItEnds) {
    FrameGuard::alive = 0;
    Fixture f;
    // The returned ref is dropped, yet the coroutine runs to its end: the ref does not keep it
    // alive.
    f.host->StartCoroutine(f.host->Parent());
    // Ten frames give 1.0 s, enough for the two 0.2 s waits one after the other plus the frames in
    // which the parent resumes.
    f.rt.Step(10, 0.1f);
    EXPECT_EQ(f.log, (EventLog{"a starts", "a ends", "parent after a", "b starts", "b ends", "parent after b"}));
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST(Coroutines, EndWithTheirOwnerInEveryWay) {
    // One way of ending the coroutine. objectGone tells whether the host's object should disappear
    // too, or just the coroutine.
    struct Case {
        const char* how;
        std::function<void(Fixture&, CoroutineRef&)> end;
        bool objectGone;
    };
    const Case cases[] = {
        {"Destroy", [](Fixture& f, CoroutineRef&) { engine::Destroy(f.host->gameObject()); }, true},
        {"DestroyImmediate", [](Fixture& f, CoroutineRef&) { engine::DestroyImmediate(f.host->gameObject()); }, true},
        {"parent destroyed",
         [](Fixture& f, CoroutineRef&) {
             // The host is moved under a new parent and only that parent is destroyed, so the end
             // must reach the coroutine through the tree.
             engine::GameObject* parent = CreateObject("Parent");
             f.host->gameObject()->SetParent(parent);
             engine::Destroy(parent);
         },
         true},
        {"component destroyed", [](Fixture& f, CoroutineRef&) { engine::Destroy(f.host); }, false},
        {"deactivated", [](Fixture& f, CoroutineRef&) { f.host->gameObject()->SetActive(false); }, false},
        {"StopCoroutine", [](Fixture& f, CoroutineRef& r) { f.host->StopCoroutine(r); }, false},
        {"StopAllCoroutines", [](Fixture& f, CoroutineRef&) { f.host->StopAllCoroutines(); }, false},
    };
    for (const Case& c : cases) {
        FrameGuard::alive = 0;
        {
            Fixture f;
            // A handle can be tested after the object is gone, when the raw host pointer may no
            // longer be used.
            engine::ObjectRef obj(f.host->gameObject());
            CoroutineRef forever = f.host->StartCoroutine(f.host->Forever());
            // Two frames let the loop resume before it is ended, so the case covers a coroutine
            // already in progress.
            f.rt.Step(2, 0.1f);
            EXPECT_EQ(forever.state(), CoroutineState::Running) << c.how;
            c.end(f, forever);
            forever.Stop();  // stopping again is harmless
            // Destroy takes effect at the end of a frame, so frames must run before the handle is
            // checked.
            f.rt.Step(2, 0.1f);
            EXPECT_EQ(forever.state(), CoroutineState::Cancelled) << c.how;
            EXPECT_EQ(FrameGuard::alive, 0) << c.how << ": the frame is freed";
            EXPECT_EQ(static_cast<bool>(obj), !c.objectGone) << c.how;
        }
    }
}

TEST(Coroutines, StoppingItselfAndDestroyingItsOwnerFromInsideIsSafe) {
    struct SelfStopper : engine::Component {
        int after = 0;
        Coroutine StopSelf() {
            FrameGuard guard;
            co_await engine::NextFrame();
            // The call returns into the body that is still running. The cancellation shows at the
            // next co_await, from which the body is not resumed.
            StopAllCoroutines();
            co_await engine::NextFrame();
            ++after;  // never reached
        }
        Coroutine KillOwner() {
            FrameGuard guard;
            co_await engine::NextFrame();
            // The owner is only marked here, so the body goes on to its next wait and is cancelled
            // there when the object is destroyed.
            engine::Destroy(gameObject());
            co_await engine::WaitSeconds(1);
            ++after;
        }
    };
    FrameGuard::alive = 0;
    Runtime rt;
    auto* a = CreateObject("A")->AddComponent<SelfStopper>();
    auto* b = CreateObject("B")->AddComponent<SelfStopper>();
    CoroutineRef ra = a->StartCoroutine(a->StopSelf());
    CoroutineRef rb = b->StartCoroutine(b->KillOwner());
    rt.Step(3, 0.1f);
    // Only a is read directly. The object of b has been destroyed, so its pointer must not be used
    // and its outcome is read through rb.
    EXPECT_EQ(a->after, 0);
    EXPECT_EQ(ra.state(), CoroutineState::Cancelled);
    EXPECT_EQ(rb.state(), CoroutineState::Cancelled);
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST(Coroutines, InactiveOwnersDoNotStartAndExceptionsAreLogged) {
    struct Thrower : engine::Component {
        Coroutine Throw() {
            FrameGuard guard;
            // The wait moves the throw out of StartCoroutine and into a later frame.
            co_await engine::NextFrame();
            throw std::runtime_error("boom");
        }
    };
    FrameGuard::alive = 0;
    Runtime rt;
    base::ScopedLogCapture logs;
    engine::GameObject* hidden = CreateObject("Hidden");
    hidden->SetActive(false);
    auto* t = hidden->AddComponent<Thrower>();
    // The start is refused because the object is inactive: the ref comes back already cancelled
    // and the log names the object.
    EXPECT_EQ(t->StartCoroutine(t->Throw()).state(), CoroutineState::Cancelled);
    EXPECT_TRUE(logs.Contains("Hidden"));
    EXPECT_EQ(FrameGuard::alive, 0) << "the unstarted frame is freed";

    hidden->SetActive(true);
    CoroutineRef r = t->StartCoroutine(t->Throw());
    // The exception must not escape from Frame. The coroutine ends as Cancelled rather than
    // Finished, and the exception's text goes to the log.
    rt.Frame(0.1f);
    EXPECT_EQ(r.state(), CoroutineState::Cancelled);
    EXPECT_TRUE(logs.Contains("boom"));
    EXPECT_EQ(FrameGuard::alive, 0);
}
