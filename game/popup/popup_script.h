#pragma once
// PopupScript: on a button, opens showPopupPrefab as a popup when tapped.
// The canvas of "PopupCanvas" is looked up once, when the component starts;
// the tap is bound to OpenPopup when the component is created (derived
// openers override OpenPopup and get the same binding).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/templates.h"

namespace engine {
class Canvas;
}

namespace PZMGame {

class PopupScript : public engine::Component {
public:
    engine::Template showPopupPrefab;

    virtual void OpenPopup();

protected:
    void Awake() override;
    void Start() override;

    // Steps 2 to 4 of showing a popup: active, scale zero, on the canvas.
    void PlaceOnCanvas(engine::GameObject& popup) const;

    engine::Ref<engine::Canvas> m_canvas;
};

}  // namespace PZMGame
