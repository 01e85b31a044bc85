/*
 * Drives timed changes: a core turns elapsed time into an eased fraction and writes the result to
 * an object or passes it to a setter. The static makers build a core and hand it to the current
 * Runtime's scheduler, which steps it by a frame delta until it leaves Running. A sequence is
 * itself a core that shares out its local time among its items, and a tween added to one is
 * flagged so the scheduler drops it. Handles share their core, so settings chained after creation
 * still reach it before its first step.
 */
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/tween_core.h"

namespace engine {

namespace detail {

// --- TweenCore ------------------------------------------------------------------

void TweenCore::Cancel() {
    // Only a running tween changes state, so cancelling a finished one leaves it Finished.
    if (state == TweenState::Running) state = TweenState::Cancelled;
    onComplete = nullptr;  // drop captured state now
}

void TweenCore::Finish() {
    if (state != TweenState::Running) return;
    state = TweenState::Finished;
    // The callback is moved to a local first: it may call Kill, which clears onComplete and would
    // otherwise destroy the function while it runs.
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    if (callback) callback();
}

void TweenCore::AdvanceTo(float t) {
    if (state != TweenState::Running) return;
    // Must come before Begin and Apply, which use the target without a null check.
    if (!LinkAlive() || !TargetAlive()) {
        Cancel();
        return;
    }
    // A smaller or negative step leaves the time where it was.
    elapsed_ = std::max(elapsed_, t);
    if (elapsed_ < delay) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    const float body = bodyDuration();
    // With delay 0.5 and duration 2, elapsed time 1.5 gives progress 0.5. A duration of zero goes
    // straight to 1 and avoids the division.
    const float progress = body <= 0 ? 1.0f : std::min(1.0f, (elapsed_ - delay) / body);
    // The last step passes exactly 1 and skips the easing curve, so rounding in the curve cannot
    // shift the end value.
    Apply(progress >= 1.0f ? 1.0f : Evaluate(ease, progress));
    if (progress >= 1.0f) Finish();
}

// One call can cross several items. With parts at 0 (0.2 s long) and at 0.2 (0.1 s long), a local
// time of 0.25 finishes the first and moves the second to 0.05.
void SequenceCore::AdvanceTo(float t) {
    if (state != TweenState::Running) return;
    if (!LinkAlive()) {
        Cancel();
        return;
    }
    elapsed_ = std::max(elapsed_, t);
    const float local = elapsed_ - delay;
    if (local < 0) return;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].done || items[i].start > local) continue;
        if (items[i].tween) {
            // The loop uses an index and holds its own reference because a callback may append to
            // items and move the vector's storage.
            std::shared_ptr<TweenCore> part = items[i].tween;
            part->AdvanceTo(local - items[i].start);
            // This also holds for a part killed through its own handle: the whole sequence stops
            // with it.
            if (part->state == TweenState::Cancelled) {  // its target is gone
                Cancel();
                return;
            }
            if (part->state == TweenState::Finished) items[i].done = true;
        } else {
            // Marked before the call, so a callback that completes this sequence re-enters the
            // loop without running itself again.
            items[i].done = true;
            std::function<void()> callback = items[i].callback;
            if (callback) callback();
        }
        if (state != TweenState::Running) return;  // killed from a callback
    }
    const bool allDone = std::all_of(items.begin(), items.end(), [](const Item& it) { return it.done; });
    // The time check keeps a trailing interval, which has no item, from being cut short. An empty
    // sequence passes both tests on its first step.
    if (allDone && local >= end) Finish();
}

// --- TweenScheduler -------------------------------------------------------------

void TweenScheduler::Add(std::shared_ptr<TweenCore> tween, uint64_t frame) {
    tweens_.push_back({std::move(tween), frame});
}

void TweenScheduler::Remove(const TweenCore* tween) {
    std::erase_if(tweens_, [&](const Entry& e) { return e.tween.get() == tween; });
}

void TweenScheduler::Advance(float scaledDelta, float unscaledDelta, uint64_t frame) {
    // Tweens added by callbacks lie past this count and wait. The second bound in the loop covers
    // a callback that shrinks the list.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i].tween;
        if (tween->inSequence || tween->state != TweenState::Running) continue;
        // A tween made in frame 10 is skipped while the frame is 10 and first moves in frame 11.
        if (tweens_[i].createdFrame >= frame) continue;  // created during this frame
        tween->Step(tween->unscaled ? unscaledDelta : scaledDelta);
    }
    // Erasing waits until the loop is over so that indexes stay valid. Parts of sequences leave
    // here and live on through the sequence's reference.
    std::erase_if(tweens_, [](const Entry& e) {
        return e.tween->inSequence || e.tween->state != TweenState::Running;
    });
}

void TweenScheduler::KillAll() {
    // Cancelled before the list is cleared, so handles held elsewhere report Cancelled.
    for (auto& e : tweens_) e.tween->Cancel();
    tweens_.clear();
}

namespace {

class MoveCore : public TweenCore {
public:
    MoveCore(GameObject* target, Vec3 to, float duration, bool world)
        : target_(target), to_(to), duration_(duration), world_(world) {}
    float bodyDuration() const override { return duration_; }

protected:
    bool TargetAlive() const override { return target_.Get() != nullptr; }
    void Begin() override {
        GameObject* o = target_.Get();
        // The start is read in the same space that Apply writes, as chosen by world_.
        from_ = world_ ? o->position() : o->localPosition;
    }
    void Apply(float eased) override {
        GameObject* o = target_.Get();
        // Unclamped so easing can overshoot: from 0 to 10, an eased value of 1.1 gives 11.
        const Vec3 v = Vec3::LerpUnclamped(from_, to_, eased);
        if (world_) {
            o->SetPosition(v);
        } else {
            o->localPosition = v;
        }
    }

private:
    ObjectRef target_;
    Vec3 from_{};
    Vec3 to_;
    float duration_;
    bool world_;
};

class ScaleCore : public TweenCore {
public:
    ScaleCore(GameObject* target, Vec3 to, float duration) : target_(target), to_(to), duration_(duration) {}
    float bodyDuration() const override { return duration_; }

protected:
    bool TargetAlive() const override { return target_.Get() != nullptr; }
    void Begin() override { from_ = target_.Get()->localScale; }
    void Apply(float eased) override { target_.Get()->localScale = Vec3::LerpUnclamped(from_, to_, eased); }

private:
    ObjectRef target_;
    Vec3 from_{};
    Vec3 to_;
    float duration_;
};

// Has no target, so TargetAlive keeps its default of true and only a link can stop it early.
class FloatCore : public TweenCore {
public:
    FloatCore(std::function<float()> getter, std::function<void(float)> setter, float from, float to, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), to_(to), duration_(duration) {}
    float bodyDuration() const override { return duration_; }

protected:
    void Begin() override {
        // Without a getter, the start value given to the constructor stands.
        if (getter_) from_ = getter_();
    }
    void Apply(float eased) override {
        if (setter_) setter_(mathf::LerpUnclamped(from_, to_, eased));
    }

private:
    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float from_;
    float to_;
    float duration_;
};

Tween Schedule(std::shared_ptr<TweenCore> core) {
    Runtime& rt = Runtime::Current();
    rt.tweens().Add(core, rt.clock().frameCount);
    return Tween(std::move(core));
}

// A tween on a missing object: already stopped, never scheduled.
Tween Stopped(std::shared_ptr<TweenCore> core) {
    // A real core is returned instead of an empty handle, so chained setters work and OnComplete
    // refuses the callback.
    core->state = TweenState::Cancelled;
    return Tween(std::move(core));
}

}  // namespace

}  // namespace detail

// --- Tween ----------------------------------------------------------------------

Tween Tween::Move(GameObject* target, Vec3 worldPosition, float duration) {
    auto core = std::make_shared<detail::MoveCore>(target, worldPosition, duration, true);
    return target ? detail::Schedule(core) : detail::Stopped(core);
}

Tween Tween::LocalMove(GameObject* target, Vec3 localPosition, float duration) {
    auto core = std::make_shared<detail::MoveCore>(target, localPosition, duration, false);
    return target ? detail::Schedule(core) : detail::Stopped(core);
}

Tween Tween::Scale(GameObject* target, Vec3 localScale, float duration) {
    auto core = std::make_shared<detail::ScaleCore>(target, localScale, duration);
    return target ? detail::Schedule(core) : detail::Stopped(core);
}

Tween Tween::Scale(GameObject* target, float uniformScale, float duration) {
    return Scale(target, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return detail::Schedule(std::make_shared<detail::FloatCore>(nullptr, std::move(setter), from, to, duration));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // The 0 start is replaced by the getter's value in Begin.
    return detail::Schedule(
        std::make_shared<detail::FloatCore>(std::move(getter), std::move(setter), 0.0f, to, duration));
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Set this before adding the tween to a sequence, because AddItem reads the total duration
    // only once.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    // Read only for tweens the scheduler steps; a part follows the clock of its sequence.
    if (core_) core_->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetLink(GameObject* object) {
    if (core_) {
        core_->link = ObjectRef(object);
        // A null object counts as already gone, so the tween stops now.
        if (object == nullptr) core_->Cancel();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // On a stopped tween the callback is dropped, not run late. A second call replaces the first
    // callback.
    if (core_ && core_->state == TweenState::Running) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (core_) core_->Cancel();
}

void Tween::Complete() {
    // Advances one second past the total to clear rounding. If the link or target is gone, this
    // cancels instead.
    if (core_) core_->CompleteNow();
}

TweenState Tween::state() const { return core_ ? core_->state : TweenState::Cancelled; }

float Tween::duration() const { return core_ ? core_->totalDuration() : 0.0f; }

// --- TweenSequence --------------------------------------------------------------

TweenSequence TweenSequence::Create() {
    TweenSequence seq;
    // Scheduled while still empty; the frame check in Advance gives the caller the rest of this
    // frame to add items.
    Tween scheduled = detail::Schedule(std::make_shared<detail::SequenceCore>());
    seq.core_ = scheduled.core();
    return seq;
}

namespace {
// The cast relies on core_ being set by Create; callers check for null first.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

void AddItem(detail::SequenceCore& seq, float start, const Tween& tween) {
    const auto& part = tween.core();
    if (!part) return;
    part->inSequence = true;
    detail::SequenceCore::Item item;
    item.start = start;
    item.tween = part;
    // A part stopped before it was added (no target) counts as done.
    item.done = part->state != TweenState::Running;
    seq.items.push_back(std::move(item));
    // With an end of 1.0, a 0.3 s tween at 0.2 changes nothing, while one at 0.9 moves the end to
    // 1.2.
    seq.end = std::max(seq.end, start + part->totalDuration());
}
}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (!core_) return *this;
    auto* seq = AsSequence(core_);
    // Saved before AddItem moves the end. Append 0.5 s, Join 0.8 s, then Append gives starts of 0,
    // 0 and 0.8.
    seq->lastStart = seq->end;
    AddItem(*seq, seq->end, tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (!core_) return *this;
    auto* seq = AsSequence(core_);
    AddItem(*seq, seq->lastStart, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    if (!core_) return *this;
    // Leaves lastStart alone, so a later Join still pairs with the last appended item.
    AddItem(*AsSequence(core_), std::max(0.0f, atSeconds), tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (!core_) return *this;
    auto* seq = AsSequence(core_);
    seq->lastStart = seq->end;
    seq->end += std::max(0.0f, seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (!core_) return *this;
    auto* seq = AsSequence(core_);
    detail::SequenceCore::Item item;
    // A callback takes no time, so whatever is appended next starts at the same moment.
    item.start = seq->end;
    item.callback = std::move(callback);
    seq->lastStart = seq->end;
    seq->items.push_back(std::move(item));
    return *this;
}

}  // namespace engine
