#pragma once
// The moving parts behind Tween and TweenSequence (internal to core).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/tween.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    TweenState state = TweenState::Running;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    bool unscaled = false;
    bool inSequence = false;  // driven by a sequence, not by the scheduler
    ObjectRef link;           // empty: no link
    std::function<void()> onComplete;

    // Seconds of the tween body, delay excluded.
    virtual float bodyDuration() const = 0;
    float totalDuration() const { return delay + bodyDuration(); }

    // Moves the tween to `t` seconds after its start (delay included).
    // Time only moves forward.
    virtual void AdvanceTo(float t);
    void Step(float dt) { AdvanceTo(elapsed_ + dt); }
    void Cancel();
    void CompleteNow() { AdvanceTo(totalDuration() + 1); }

protected:
    bool LinkAlive() const { return link.empty() || link.Get() != nullptr; }
    virtual bool TargetAlive() const { return true; }
    virtual void Begin() {}                 // read start values
    virtual void Apply(float eased) = 0;    // 0 = start, 1 = end (may overshoot)
    void Finish();

    float elapsed_ = 0;
    bool begun_ = false;
};

class SequenceCore : public TweenCore {
public:
    struct Item {
        float start = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items;
    float lastStart = 0;  // start of the last appended item, for Join
    float end = 0;        // end of everything added so far

    float bodyDuration() const override { return end; }
    void AdvanceTo(float t) override;

protected:
    void Apply(float) override {}
};

}  // namespace engine::detail
