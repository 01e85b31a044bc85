#pragma once
// Tweens: values that move to a target over a duration, driven by the frame.
//
//   Tween::Move(tile, worldTarget, 0.2f);                 // world position
//   Tween::Scale(bubble, 1.1f, 0.19f).SetEase(Ease::OutBack);
//   Tween::Float(1, 0, 0.3f, [img](float a) { img->SetAlpha(a); }).SetLink(img->gameObject());
//   TweenSequence s = TweenSequence::Create();
//   s.Append(Tween::Scale(obj, 1.2f, 0.1f)).AppendInterval(0.05f)
//    .Append(Tween::Scale(obj, 1.0f, 0.1f)).AppendCallback([] { ... })
//    .OnComplete([] { ... });
//
// Rules
//   - A tween starts advancing in the first frame after the one that created
//     it (created between frames: the next frame). Its start value is read
//     when it begins (after its delay), not when it is created.
//   - Default easing is OutQuad. Game time (scaled) unless SetUpdate(true).
//   - A tween whose target or link object is destroyed stops quietly: state
//     Cancelled, no OnComplete. A sequence stops when its link object or the
//     target of the running part is gone.
//   - Kill() cancels (no OnComplete) and is safe to repeat; Complete() jumps
//     to the end and runs OnComplete once.
//   - A tween appended to a sequence is driven by the sequence only.
//   - Duration 0 reaches its end value in the first frame it runs.
//   - States: Running (waiting or playing), Finished, Cancelled.
//   - A Float/To tween knows no object: link it (SetLink) to the object its
//     setter touches, so it stops with it instead of calling into freed memory.
//   - Join runs a tween alongside the item appended last (tween or interval).
// Handles are cheap shared references; dropping them does not stop a tween.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class TweenState { Running, Finished, Cancelled };

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    static Tween Move(GameObject* target, Vec3 worldPosition, float duration);
    static Tween LocalMove(GameObject* target, Vec3 localPosition, float duration);
    static Tween Scale(GameObject* target, Vec3 localScale, float duration);
    static Tween Scale(GameObject* target, float uniformScale, float duration);  // x, y and z
    // Calls setter with values from `from` to `to`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    // Reads the start value through getter when the tween begins.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool ignoreTimeScale);  // true: real (unscaled) time
    Tween& SetLink(GameObject* object);      // stop quietly when it is gone
    Tween& OnComplete(std::function<void()> callback);

    void Kill();
    void Complete();
    TweenState state() const;
    bool isActive() const { return state() == TweenState::Running; }
    float duration() const;  // delay included
    explicit operator bool() const { return core_ != nullptr; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    static TweenSequence Create();

    TweenSequence& Append(const Tween& tween);        // after everything so far
    TweenSequence& Join(const Tween& tween);          // with the last appended
    TweenSequence& Insert(float atSeconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);

    TweenSequence& SetEase(Ease) = delete;  // sequences run their parts' own easings
    TweenSequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    TweenSequence& SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return *this; }
    TweenSequence& SetLink(GameObject* object) { Tween::SetLink(object); return *this; }
    TweenSequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
};

namespace detail {

// Steps every running top-level tween; owned by the Runtime.
class TweenScheduler {
public:
    void Add(std::shared_ptr<TweenCore> tween, uint64_t frame);
    void Remove(const TweenCore* tween);
    void Advance(float scaledDelta, float unscaledDelta, uint64_t frame);
    void KillAll();
    size_t activeCount() const { return tweens_.size(); }

private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        uint64_t createdFrame;
    };
    std::vector<Entry> tweens_;
};

}  // namespace detail

}  // namespace engine
