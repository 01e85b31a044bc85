/*
 * Puts a ready-made popup on the shared canvas and finds the uppermost one there. Both functions
 * look the canvas up on each call, so they keep no state between scenes.
 */
#include "game/popup/show_popup_object.h"

#include "base/log.h"
#include "engine/core/game_object.h"
#include "game/popup/popup_object.h"

namespace PZMGame::GameCommon {

void ShowPopupObject(engine::GameObject* popupObj) {
    if (popupObj == nullptr) return;
    engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas");
    popupObj->SetActive(true);
    popupObj->localScale = {0, 0, 0};
    if (canvas != nullptr)
        popupObj->SetParent(canvas, false);
    else
        base::DebugLog("ShowPopupObject: no PopupCanvas in this scene");
    // Called last because Open places the background by the popup's position on the canvas.
    if (auto* popup = popupObj->GetComponent<PopupObject>()) popup->Open();
}

engine::GameObject* TopPopup(bool includeClosing) {
    engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas");
    if (canvas == nullptr) return nullptr;
    // Later children are drawn on top, so the search runs from the end. The test-then-decrement
    // form lets the unsigned index stop at 0, and an empty canvas skips the loop.
    for (size_t i = canvas->childCount(); i-- > 0;) {
        engine::GameObject* child = canvas->GetChild(i);
        if (child->isDestroying() || !child->activeSelf()) continue;
        auto* popup = child->GetComponent<PopupObject>();
        if (popup != nullptr && (includeClosing || !popup->isClosing())) return child;
    }
    return nullptr;
}

}  // namespace PZMGame::GameCommon
