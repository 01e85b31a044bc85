// Tweens, sequences and the animator, driven only by the frame tick.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

using engine::CreateObject;
using engine::Ease;
using engine::GameObject;
using engine::Runtime;
using engine::Tween;
using engine::TweenSequence;
using engine::TweenState;
using engine::Vec3;
using enginetest::EventLog;

// Midpoints follow from the formulas: in-quad gives 0.5 * 0.5 = 0.25, out-quad mirrors it to 0.75,
// and in-sine gives 1 - cos(45 degrees) = 0.29289. The back curves leave the 0 to 1 range, so
// callers can't rely on values staying inside it.
TEST(Ease, CurvesStartAtZeroEndAtOneAndShapeBetween) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},  {Ease::InSine, 0.29289f},  {Ease::OutSine, 0.70711f},
        {Ease::InOutSine, 0.5f},   {Ease::InBack, -0.0877f},  {Ease::OutBack, 1.0877f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, 0), 0, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(engine::Evaluate(c.ease, 1), 1, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-3f) << static_cast<int>(c.ease);
    }
    // The highest point of the overshoot is not at half time, so the curve is sampled at 101
    // points and the largest value is checked against a band.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "OutBack overshoots a little";
    EXPECT_LT(peak, 1.15f);
}

TEST(Tweens, MoveInWorldAndScaleLocallyWithDefaultEasing) {
    Runtime rt;
    GameObject* parent = CreateObject("Board");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {2, 2, 1};
    GameObject* tile = CreateObject("Tile");
    // False keeps the local position at zero instead of the world position, which puts the tile at
    // its parent's (10, 0).
    tile->SetParent(parent, false);  // world (10, 0)

    Tween move = Tween::Move(tile, Vec3(20, 10, 0), 1.0f);
    Tween scale = Tween::Scale(tile, 3.0f, 1.0f).SetEase(Ease::Linear);
    rt.Frame(0.5f);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, so x has gone 7.5 of its 10 units. The scale
    // is linear and stands halfway between 1 and 3.
    EXPECT_NEAR(tile->position().x, 10 + 10 * 0.75f, 1e-4f) << "out-quad at half time";
    EXPECT_NEAR(tile->localScale.x, 2.0f, 1e-4f);
    // The total is now 1.1 s for tweens of 1 s. The extra time must not carry them past their
    // targets.
    rt.Frame(0.6f);
    EXPECT_EQ(move.state(), TweenState::Finished);
    EXPECT_EQ(scale.state(), TweenState::Finished);
    EXPECT_NEAR(tile->position().x, 20, 1e-4f);
    EXPECT_NEAR(tile->position().y, 10, 1e-4f);
    // The target is a world position: (20 - 10) / 2 = 5 in the space of a parent at 10 with scale
    // 2.
    EXPECT_NEAR(tile->localPosition.x, 5, 1e-4f) << "world target under a scaled parent";
    EXPECT_EQ(tile->localScale, Vec3(3, 3, 3));
}

TEST(Tweens, TimingRulesAndStartValues) {
    Runtime rt;
    GameObject* obj = CreateObject("Obj");
    // Lies outside the tween's 1 to 0 range, so an unchanged -1 shows that the setter has not been
    // called.
    float value = -1;
    Tween fade = Tween::Float(1, 0, 0.2f, [&](float a) { value = a; }).SetEase(Ease::Linear).SetDelay(0.1f);
    rt.Frame(0.05f);
    EXPECT_EQ(value, -1) << "still in its delay";
    // 0.2 s in total, less the 0.1 s delay, is half of the 0.2 s duration.
    rt.Frame(0.15f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);

    // The start value is read when the tween begins, not when it is made.
    Tween::LocalMove(obj, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved after the tween was made. From a start of 5, halfway to 10 is 7.5; a start value read
    // at creation would give 5 instead.
    obj->localPosition = {5, 0, 0};
    // One long frame covers the 0.5 s delay and the first 0.5 s of movement, so time left over
    // from the delay counts towards the tween.
    rt.Frame(1.0f);
    EXPECT_NEAR(obj->localPosition.x, 7.5f, 1e-4f);

    // Made during a frame: it waits for the next one.
    GameObject* spawned = nullptr;
    struct Spawner : engine::Component {
        std::function<void()> run;
        void Update() override {
            if (run) run();
            // Cleared after one run; otherwise the second frame would spawn another object and the
            // check on the first would look at the wrong one.
            run = nullptr;
        }
    };
    auto* spawner = CreateObject("Spawner")->AddComponent<Spawner>();
    spawner->run = [&] {
        spawned = CreateObject("Spawned");
        Tween::LocalMove(spawned, Vec3(1, 0, 0), 0.0f);
    };
    rt.Frame(0.1f);
    // Even a tween of zero duration does nothing in the frame whose Update made it.
    EXPECT_EQ(spawned->localPosition.x, 0);
    rt.Frame(0.1f);
    EXPECT_EQ(spawned->localPosition.x, 1) << "zero duration: the end value in its first frame";
}

TEST(Tweens, TimeScaleAndUnscaledUpdate) {
    Runtime rt;
    float scaled = 0;
    float unscaled = 0;
    Tween::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow real frame time and ignore the time scale.
    Tween::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    rt.Frame(0.5f);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    engine::Time::SetTimeScale(2);
    // At scale 2 the 0.25 s frame counts as 0.5 s for the scaled tween, which had stood at 0. The
    // unscaled one goes from 0.5 to 0.75.
    rt.Frame(0.25f);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4f);
}

TEST(Tweens, StopQuietlyWhenTheirObjectIsGoneAndKillIsSafeTwice) {
    Runtime rt;
    bool completed = false;
    GameObject* a = CreateObject("A");
    Tween move = Tween::Move(a, Vec3(5, 0, 0), 1).OnComplete([&] { completed = true; });
    rt.Frame(0.25f);
    engine::Destroy(a);
    // 1.5 s more would be enough to finish the 1 s tween, so a completion that still got through
    // would show here.
    rt.Step(3, 0.5f);
    EXPECT_EQ(move.state(), TweenState::Cancelled);
    EXPECT_FALSE(completed);

    GameObject* img = CreateObject("Image");
    float alpha = 1;
    // A float tween has no object of its own to watch. The link gives it one, and its setter stops
    // being called once that object is gone.
    Tween fade = Tween::Float(1, 0, 1, [&](float v) { alpha = v; }).SetLink(img);
    rt.Frame(0.25f);
    const float seen = alpha;
    engine::DestroyImmediate(img);
    rt.Frame(0.25f);
    EXPECT_EQ(alpha, seen);
    EXPECT_EQ(fade.state(), TweenState::Cancelled);

    // A null target yields a handle that is cancelled from the start, before any frame has run.
    EXPECT_EQ(Tween::Move(nullptr, Vec3(), 1).state(), TweenState::Cancelled);

    bool killedDone = false;
    Tween k = Tween::Float(0, 1, 1, [](float) {}).OnComplete([&] { killedDone = true; });
    k.Kill();
    k.Kill();
    rt.Step(3, 0.5f);
    EXPECT_EQ(k.state(), TweenState::Cancelled);
    EXPECT_FALSE(killedDone);

    int completions = 0;
    Tween c = Tween::Float(0, 1, 1, [](float) {}).OnComplete([&] { ++completions; });
    // The second call finds the tween finished and must not raise the callback again, nor may the
    // long frame after it.
    c.Complete();
    c.Complete();
    rt.Frame(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(c.state(), TweenState::Finished);
}

TEST(Sequences, PartsIntervalsCallbacksAndCompletionInOrder) {
    EventLog log;
    Runtime rt;
    GameObject* tile = CreateObject("Tile");
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::Scale(tile, 1.2f, 0.2f).OnComplete([&] { log.push_back("grown"); }))
        .AppendInterval(0.1f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tween::Scale(tile, 1.0f, 0.2f))
        .Join(Tween::LocalMove(tile, Vec3(1, 0, 0), 0.2f))
        .OnComplete([&] { log.push_back("complete"); });
    // 0.2 + 0.1 + 0.2 = 0.5. The joined move starts with the part appended before it and has the
    // same length, so it adds nothing.
    EXPECT_NEAR(s.duration(), 0.5f, 1e-5f);

    // The frames end at 0.1, 0.2, 0.3 and 0.6 s, and the log is not emptied between them, so each
    // row lists all entries so far. A scale of -1 means unchecked, as the first frame stops
    // partway through an eased curve. At 0.3 s the second scale tween is only about to begin,
    // hence still 1.2.
    const struct {
        float dt;
        EventLog expected;
        float scaleX;
    } steps[] = {
        {0.1f, {}, -1},
        {0.1f, {"grown"}, 1.2f},
        {0.1f, {"grown", "callback"}, 1.2f},
        {0.3f, {"grown", "callback", "complete"}, 1.0f},
    };
    for (const auto& step : steps) {
        rt.Frame(step.dt);
        EXPECT_EQ(log, step.expected);
        if (step.scaleX > 0) {
            EXPECT_NEAR(tile->localScale.x, step.scaleX, 1e-4f);
        }
    }
    EXPECT_NEAR(tile->localPosition.x, 1, 1e-4f) << "joined part ran alongside";
    EXPECT_EQ(s.state(), TweenState::Finished);
}

TEST(Sequences, StopWhenAPartsTargetOrTheLinkIsGone) {
    EventLog log;
    Runtime rt;
    GameObject* popup = CreateObject("Popup");
    TweenSequence s = TweenSequence::Create();
    s.Append(Tween::Scale(popup, 1, 0.3f))
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("complete"); });
    rt.Frame(0.1f);
    engine::Destroy(popup);
    // Together 0.6 s, past the 0.3 s the sequence needed. Losing the target of one part cancels
    // the whole sequence, callbacks and completion included.
    rt.Step(5, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.state(), TweenState::Cancelled);

    GameObject* owner = CreateObject("Owner");
    TweenSequence linked = TweenSequence::Create();
    // An interval and a callback have no target, so only the link ties this sequence to an
    // object's life.
    linked.AppendInterval(0.3f).AppendCallback([&] { log.push_back("late"); }).SetLink(owner);
    rt.Frame(0.1f);
    engine::Destroy(owner);
    rt.Step(5, 0.1f);
    EXPECT_TRUE(log.empty());

    // Killing from inside one of its callbacks stops the rest.
    TweenSequence self = TweenSequence::Create();
    // Both callbacks are due at time zero, in the same frame, so the kill has to take effect while
    // the sequence is still being advanced.
    self.AppendCallback([&] { self.Kill(); }).AppendCallback([&] { log.push_back("after kill"); });
    rt.Frame(0.1f);
    EXPECT_TRUE(log.empty());
}

TEST(Animator, StatesPlayTheirTweensAndRaiseEndEvents) {
    EventLog log;
    Runtime rt;
    GameObject* popup = CreateObject("Popup");
    auto* anim = popup->AddComponent<engine::Animator>();
    anim->AddState("Open", engine::Animator::ScaleIn(0.3f));
    anim->AddState("Close", engine::Animator::ScaleOut(0.2f));
    anim->AddStateEndEvent("Open", [&] { log.push_back("opened"); });
    anim->AddStateEndEvent("Close", [&] { log.push_back("closed"); });
    EXPECT_EQ(anim->CurrentStateName(), "");

    anim->Play("Open");
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    // Play applies the first value at once, so the popup does not show at full size for a frame
    // before it grows.
    EXPECT_EQ(popup->localScale.x, 0);
    float peak = 0;
    // 30 frames of 0.0125 s make 0.375 s, past the 0.3 s state. The short steps are needed to
    // catch the overshoot, which a coarse step could jump across.
    for (int i = 0; i < 30; ++i) {
        rt.Frame(0.0125f);
        peak = std::max(peak, popup->localScale.x);
    }
    EXPECT_GT(peak, 1.02f) << "opens with a small overshoot";
    EXPECT_NEAR(popup->localScale.x, 1, 1e-4f);
    EXPECT_EQ(log, (EventLog{"opened"}));
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play("Close");
    rt.Frame(0.1f);
    anim->Play("Open");  // interrupts Close: its end event does not run
    // 0.4 s is enough for the new Open, and would also have been enough for the rest of Close had
    // it kept running.
    rt.Step(4, 0.1f);
    EXPECT_EQ(log, (EventLog{"opened", "opened"}));

    base::ScopedLogCapture logs;
    anim->Play("Missing");
    // An unknown state is logged and leaves the current one in place.
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    EXPECT_TRUE(logs.Contains("Missing"));

    anim->Play("Close");
    engine::Destroy(popup);
    rt.Step(4, 0.1f);
    EXPECT_EQ(log, (EventLog{"opened", "opened"})) << "destroyed mid-state: no event";
}

TEST(Animator, DefaultStatePlaysWheneverTheObjectIsEnabled) {
    EventLog log;
    Runtime rt;
    GameObject* caption = CreateObject("StageOpening");
    caption->SetActive(false);
    auto* anim = caption->AddComponent<engine::Animator>();
    // A state is a function that builds a new sequence for the object it is given, so it can be
    // played repeatedly.
    anim->AddState("Show", [](GameObject& o) {
        TweenSequence s = TweenSequence::Create();
        s.Append(Tween::LocalMove(&o, Vec3(0, 1, 0), 0.2f));
        return s;
    });
    anim->SetDefaultState("Show");
    anim->AddStateEndEvent("Show", [&] { log.push_back("shown"); });
    // These frames outlast the 0.2 s state, so an animator that ran while its object is inactive
    // would have logged its end event.
    rt.Step(3, 0.1f);
    EXPECT_TRUE(log.empty());
    caption->SetActive(true);
    rt.Step(3, 0.1f);
    EXPECT_EQ(log, (EventLog{"shown"}));
}
