/*
 * Keeps a pressed flag from pointer callbacks, runs onClick for clicks while interactable and
 * active, and passes the tint for the current state to the target graphic on each Update.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Button::Press() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) pressed_ = true;
}

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Update() {
    // Disabled wins over pressed.
    if (Graphic* g = Target()) g->SetStateTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
