/*
 * Turns a button tap into a popup: Awake binds the tap, Start finds the canvas, and OpenPopup
 * instantiates the template, places it and adds its background.
 */
#include "game/popup/popup_script.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/popup/popup_object.h"

namespace PZMGame {

void PopupScript::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a handle and tests it, so a tap after this component is gone does
        // nothing.
        engine::Ref<PopupScript> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OpenPopup();
        });
    }
}

void PopupScript::Start() {
    if (engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas"))
        m_canvas = canvas->GetComponent<engine::Canvas>();
}

void PopupScript::PlaceOnCanvas(engine::GameObject& popup) const {
    popup.SetActive(true);
    popup.localScale = {0, 0, 0};
    if (engine::Canvas* canvas = m_canvas.Get()) popup.SetParent(canvas->gameObject(), false);
}

void PopupScript::OpenPopup() {
    engine::GameObject* popup = engine::Instantiate(showPopupPrefab);
    if (popup == nullptr) return;
    popup->layer = 2;
    // Placement comes before AddBackground, which reads the popup's sibling index to slide the
    // layer in beneath it.
    PlaceOnCanvas(*popup);
    if (auto* popupObject = popup->GetComponent<PopupObject>()) popupObject->AddBackground();
}

}  // namespace PZMGame
