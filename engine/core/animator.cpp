/*
 * Maps state names to builders and runs at most one built tween sequence at a time. Play kills the
 * running sequence, builds a new one on the owning object and appends a last step that fires the
 * state's end events. Enabling the component plays the default state if one is set, and disabling
 * it kills the sequence, so the end events are skipped.
 */
#include "engine/core/animator.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/game_object.h"

namespace engine {

void Animator::AddState(std::string stateName, StateBuilder builder) {
    if (State* existing = FindState(stateName)) {
        existing->builder = std::move(builder);
        return;
    }
    states_.push_back({std::move(stateName), std::move(builder), {}});
}

bool Animator::HasState(std::string_view stateName) const { return FindState(stateName) != nullptr; }

void Animator::AddStateEndEvent(std::string stateName, std::function<void()> callback) {
    State* state = FindState(stateName);
    if (state == nullptr) {
        // Events may be added before their state exists. The placeholder has no builder, so
        // HasState already reports it, but Play refuses it until AddState fills the builder in.
        states_.push_back({std::move(stateName), nullptr, {}});
        state = &states_.back();
    }
    state->endEvents.push_back(std::move(callback));
}

void Animator::Play(std::string_view stateName) {
    State* state = FindState(stateName);
    if (state == nullptr || !state->builder) {
        base::DebugLog("Animator: " + gameObject()->name + " has no state " + std::string(stateName));
        return;
    }
    playing_.Kill();
    current_ = state->name;
    TweenSequence sequence = state->builder(*gameObject());
    if (!sequence) sequence = TweenSequence::Create();
    // The end events run from a last step of the sequence, so a builder's own
    // OnComplete stays untouched; the handle check covers a destroyed animator.
    Ref<Animator> self(this);
    // The step keeps a copy of the name and looks the state up again when it runs, because adding
    // states can move the elements of states_ and leave a pointer dangling.
    std::string name = state->name;
    sequence.AppendCallback([self, name] {
        Animator* animator = self.Get();
        if (animator == nullptr) return;
        const State* ended = animator->FindState(name);
        if (ended == nullptr) return;
        const std::vector<std::function<void()>> events = ended->endEvents;  // may add more while running
        for (const auto& event : events) {
            if (event) event();
        }
    });
    sequence.SetLink(gameObject());
    playing_ = sequence;
}

void Animator::Stop() { playing_.Kill(); }

Animator::StateBuilder Animator::ScaleIn(float duration) {
    return [duration](GameObject& object) {
        object.localScale = {0, 0, 1};
        TweenSequence s = TweenSequence::Create();
        s.Append(Tween::Scale(&object, Vec3(1, 1, 1), duration).SetEase(Ease::OutBack));
        return s;
    };
}

Animator::StateBuilder Animator::ScaleOut(float duration) {
    return [duration](GameObject& object) {
        TweenSequence s = TweenSequence::Create();
        // InBack starts by going below zero progress, so the object swells slightly before it
        // shrinks. The z scale stays 1.
        s.Append(Tween::Scale(&object, Vec3(0, 0, 1), duration).SetEase(Ease::InBack));
        return s;
    };
}

void Animator::OnEnable() {
    if (!defaultState_.empty()) Play(defaultState_);
}

void Animator::OnDisable() { Stop(); }

Animator::State* Animator::FindState(std::string_view stateName) {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == stateName; });
    return it == states_.end() ? nullptr : &*it;
}

const Animator::State* Animator::FindState(std::string_view stateName) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == stateName; });
    return it == states_.end() ? nullptr : &*it;
}

}  // namespace engine
