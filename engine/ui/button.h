#pragma once
// Button: a tap target that runs onClick.
//
//   interactable | press          | release over it (no drag) | drag away / scroll
//   -------------+----------------+---------------------------+-------------------
//   true         | pressedColor   | normalColor, onClick      | normalColor, no click
//   false        | nothing        | nothing                   | nothing
// The tint goes to targetGraphic (the Graphic on the same object unless set)
// as a multiplier, so the graphic's own colour is kept. A press that turns
// into a drag (inside a ScrollRect) never clicks.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
    Color normalColor = Color::white();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    bool isPressed() const { return pressed_; }
    // Clicks from code (the script driver, tests): runs onClick when the
    // button is interactable and active, like a tap would.
    void Press();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Update() override;

private:
    Graphic* Target() const;
    bool pressed_ = false;
};

}  // namespace engine
