#include "game/shell/play_popup_script.h"

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/ui/canvas.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"
#include "game/shell/play_popup_object.h"
#include "logic/game_data_manager.h"
#include "logic/pzm_extensions.h"

namespace PZMGame {

void PlayPopupScript::OpenPopup() {
    // The buttons are built while their scene starts, so a tap in that very
    // first frame may come before this component's own start.
    if (!m_canvas)
        if (engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas"))
            m_canvas = canvas->GetComponent<engine::Canvas>();
    if (active)
        OpenPlayPopup();
    else
        OpenLockedNotice();
}

void PlayPopupScript::OpenPlayPopup() {
    GameDataManager::PreloadGameMap(gameLevels);
    const std::optional<MapInfo> board = GameDataManager::BaseMapInfoByLevels(gameLevels);
    if (!board) {
        // Without a board there is nothing to show or play; say so instead
        // of opening an empty popup that would lead to an empty game.
        base::DebugLog("play popup: level " + std::to_string(gameLevels) + " has no board");
        SSTools::ShowBottomToast(screen_texts::Text("toastLevelLoadFailed"));
        return;
    }
    engine::GameObject* popup = engine::Instantiate(showPopupPrefab);
    if (popup == nullptr) return;
    PlaceOnCanvas(*popup);
    auto* playPopup = popup->GetComponent<PlayPopupObject>();
    if (playPopup == nullptr) {
        base::DebugLog("play popup template has no PlayPopupObject");
        engine::Destroy(popup);
        return;
    }
    playPopup->SetAchievedStars(board->starObtained, board->gameLevels,
                                PZMExtensions::AnimationNameInvertedOrder(board->m_blockBaseInfoList));
    playPopup->AddBackground();
}

void PlayPopupScript::OpenLockedNotice() {
    engine::GameObject* popup = engine::Instantiate(lockedPopupPrefab);
    if (popup == nullptr) return;
    PlaceOnCanvas(*popup);
    if (auto* notice = popup->GetComponent<PopupObject>()) notice->AddBackground();
}

}  // namespace PZMGame
