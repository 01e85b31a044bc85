#pragma once
// Animator: named animation states of one object, each made of tweens.
//
//   auto* anim = popup->AddComponent<Animator>();
//   anim->AddState("Open", Animator::ScaleIn(0.3f));
//   anim->AddState("Close", Animator::ScaleOut(0.2f));
//   anim->AddStateEndEvent("Close", [] { ... });
//   anim->SetDefaultState("Open");   // played whenever the animator is enabled
//   anim->Play("Close");
//
// Play(state) kills the running state's sequence (its end events do not run)
// and builds a fresh sequence from the state's builder, linked to this
// object. When a state's sequence finishes, its end events run in the order
// they were added. An unknown state name logs and changes nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/tween.h"

namespace engine {

class Animator : public Component {
public:
    // Builds the state's tweens on the given object (the animator's own).
    using StateBuilder = std::function<TweenSequence(GameObject& object)>;

    void AddState(std::string stateName, StateBuilder builder);
    bool HasState(std::string_view stateName) const;
    void AddStateEndEvent(std::string stateName, std::function<void()> callback);
    void SetDefaultState(std::string stateName) { defaultState_ = std::move(stateName); }

    void Play(std::string_view stateName);
    void Stop();  // kills the running state without end events
    // The last state played (stays after it finished); empty before any Play.
    std::string_view CurrentStateName() const { return current_; }
    bool IsPlaying() const { return playing_.isActive(); }

    // Common builders: scale 0 -> 1 with a small overshoot, and scale -> 0.
    static StateBuilder ScaleIn(float duration);
    static StateBuilder ScaleOut(float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        StateBuilder builder;
        std::vector<std::function<void()>> endEvents;
    };
    State* FindState(std::string_view stateName);
    const State* FindState(std::string_view stateName) const;

    std::vector<State> states_;
    std::string defaultState_;
    std::string current_;
    TweenSequence playing_;
};

}  // namespace engine
