#pragma once
// Toggle: an on/off switch flipped by a tap, optionally one of a group.
//
// A tap flips isOn (interactable only). SetIsOn notifies onValueChanged
// when the value changes; SetIsOnWithoutNotify does not. `graphic` (the
// check mark) is shown while on and hidden while off. In a ToggleGroup,
// turning one on turns the others off (they notify too); a tap on the one
// that is on does nothing unless the group allows switching off.

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Component, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    bool interactable = true;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void TurnOthersOff(Toggle* keep);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
