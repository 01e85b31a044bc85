/*
 * Turns one press of Escape into one step back: out of the top popup, else to the previous scene,
 * else to the quit question or out of the game.
 */
#include "game/shell/back_key_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/objects.h"
#include "engine/core/runtime.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "game/popup/popup_object.h"
#include "game/popup/show_popup_object.h"
#include "game/shell/scene_transition_animation.h"

namespace PZMGame {

void BackKeyHandler::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    // Popups already closing are not counted, so a press during a closing animation acts on what
    // lies beneath.
    engine::GameObject* top = GameCommon::TopPopup();
    if (PopupObject* popup = top ? top->GetComponent<PopupObject>() : nullptr) {
        engine::GameObject* cross = popup->gameObject()->FindChild("CloseBtn");
        // A hidden or disabled cross does not count, and the popup is then closed directly.
        auto* button = cross != nullptr && cross->activeInHierarchy() ? cross->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && button->enabled())
            button->Press();
        else
            popup->Close();
    } else if (!backScene.empty()) {
        SceneTransitionAnimation::LoadLevel(backScene);
    } else if (!AskBeforeQuitting()) {
        if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) runtime->RequestQuit();
    }
}

bool BackKeyHandler::AskBeforeQuitting() {
    if (quitPopup.empty()) return false;
    engine::GameObject* question = engine::Instantiate(engine::Templates::Get(quitPopup));
    if (question == nullptr) return false;
    // The question is itself a popup on the canvas, so the next Escape dismisses it instead of
    // asking again.
    GameCommon::ShowPopupObject(question);
    return true;
}

}  // namespace PZMGame
