// The three props: reshuffle, automatic match and the bomb.
#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/play/game_scene_manager.h"
#include "game/play/shell_services.h"
#include "game/popup/show_popup_object.h"

namespace PZMGame {

// A prop press; the session says whether it acted or has run out.
void GameSceneManager::UseProp(GamePropStatus prop) {
    // The session applies the press to the board and the counts first; Show then only displays the
    // events it returned.
    Show(session_.UseProp(prop));
}

void GameSceneManager::RefreshMap() {
    UseProp(GamePropStatus::GamePropRefreshMap);
}

void GameSceneManager::AutoConnnect() {
    UseProp(GamePropStatus::GamePropAutoConnect);
    // Also when no pair could be joined: the button shows the count spent.
    UpdateGameUI();
}

void GameSceneManager::UseBomb() {
    UseProp(GamePropStatus::GamePropBomb);
}

// Called by UpdateGameUI for each of the three buttons with its current count. A null button
// object is ignored, and so is a child or component that is not found, so a button may lack some
// of these parts.
void GameSceneManager::UpdateBottomToolsBar(engine::GameObject* toolsObject, int showNum) {
    if (toolsObject == nullptr) return;
    // A count above zero yields a null material, and the loop assigns that too, which takes off a
    // grey set earlier.
    const std::shared_ptr<engine::Material> grey =
        showNum <= 0 ? engine::Resources::LoadMaterial("Materials/PZMGray") : nullptr;
    for (const char* path : {"Button", "Icon", "CircleBg/Circle", "CircleBg/Circle/Circle"})
        if (engine::GameObject* child = toolsObject->FindChild(path))
            if (auto* image = child->GetComponent<engine::Image>()) image->material = grey;
    // The label never goes below zero: a count of -1 shows "0" on a greyed button.
    if (engine::GameObject* text = toolsObject->FindChild("CircleBg/Text"))
        if (auto* label = text->GetComponent<engine::Label>())
            label->text = std::to_string(std::max(showNum, 0));
}

void GameSceneManager::ShowExchangeView(GamePropStatus type) {
    gameStatus = GameStatus::Popup;
    engine::GameObject* popup = engine::Instantiate(exchangeObject);
    if (popup == nullptr) return;
    // The callback may run after this component is gone, so it holds a checked handle and not a
    // bare this.
    engine::Ref<GameSceneManager> self(this);
    // The granted prop's type is ignored because UpdateGameUI redraws all three counts anyway.
    auto granted = [self](GamePropStatus) {
        if (!self) return;
        self->UpdateGameUI();
        self->gameStatus = GameStatus::Normal;
    };
    if (ads != nullptr)
        ads->InstallExchange(*popup, type, granted);
    else
        base::DebugLog(
            base::Format("exchange popup for prop {0}: no ads component installed", static_cast<int>(type)));
    GameCommon::ShowPopupObject(popup);
}

}  // namespace PZMGame
