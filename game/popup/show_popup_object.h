#pragma once
// Showing a popup that the caller has created from its template, and finding
// the popup on top of the popup canvas.

namespace engine {
class GameObject;
}

namespace PZMGame::GameCommon {

// Activates the popup, sets its scale to zero, puts it on the canvas of
// "PopupCanvas" keeping its local placement and calls PopupObject::Open.
void ShowPopupObject(engine::GameObject* popupObj);

// The last popup on "PopupCanvas" (drawn on top); popups already closing
// count only when asked for. Null when there is none.
engine::GameObject* TopPopup(bool includeClosing = false);

}  // namespace PZMGame::GameCommon
