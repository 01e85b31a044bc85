/*
 * Keeps an on/off state, its graphic and its group in step. A click goes through SetIsOn to Apply,
 * which may ask the group to turn the other members off, and each of those passes through Apply in
 * turn. Toggle and group refer to each other, so SetGroup and OnDestroy update the group's list as
 * well.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = Ref<ToggleGroup>(newGroup);
    if (newGroup != nullptr) {
        newGroup->Register(this);
        // A toggle that joins while on wins over the members already on.
        if (isOn_) newGroup->TurnOthersOff(this);
    }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last one on in a group that must keep one on stays on.
    if (!on && g != nullptr && !g->allowSwitchOff && g->ActiveToggles().size() == 1) return;
    // Stored before the group and the listeners run, so both see the new state.
    isOn_ = on;
    ShowGraphic();
    // The others go off first, so their listeners hear of it before this toggle's do, even when
    // this change itself is silent.
    if (on && g != nullptr) g->TurnOthersOff(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* check = graphic.Get()) check->SetDrawnAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get(); t != nullptr && t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool previous = allowSwitchOff;
    // Lifts the guard in Apply, which would otherwise keep the last toggle on.
    allowSwitchOff = true;
    // Loops over a copy because listeners may change the membership, which would invalidate
    // iterators into toggles_.
    for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
    }
    allowSwitchOff = previous;
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops references that have become empty.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r == Ref<Toggle>(toggle) || !r; });
}

void ToggleGroup::TurnOthersOff(Toggle* keep) {
    const bool previous = allowSwitchOff;
    allowSwitchOff = true;
    for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
        if (Toggle* t = ref.Get(); t != nullptr && t != keep) t->SetIsOn(false);
    }
    allowSwitchOff = previous;
}

}  // namespace engine
