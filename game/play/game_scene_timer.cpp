// The clock, the heads-up display and the end of a level.
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/play/game_scene_manager.h"
#include "game/popup/game_pop_status.h"
#include "game/popup/game_popup.h"
#include "game/popup/show_popup_object.h"
#include "logic/game_data.h"
#include "logic/game_data_manager.h"

namespace PZMGame {

namespace {

// The top bar's pills: a white caption and its number in pale yellow.
constexpr const char* kPillCaption = "FFFFFF";
constexpr const char* kPillNumber = "F6FF9C";

}  // namespace

void GameSceneManager::UpdateGameElement() {
    if (engine::Image* bar = progressAnimationBar.Get()) bar->fillAmount = session_.TimeLeftShare();
}

void GameSceneManager::UpdateGameUI() {
    if (engine::GameObject* counter = removedCountObject.Get())
        if (auto* label = counter->GetComponent<engine::Label>())
            label->text = std::to_string(RemovedCount());
    UpdateBottomToolsBar(refreshBtnObject.Get(), GameData::RefreshMapNum());
    UpdateBottomToolsBar(autoConnnectBtnObject.Get(), GameData::AutoConnectNum());
    UpdateBottomToolsBar(useBombBtnObject.Get(), GameData::UseBombNum());
    if (engine::Label* label = levelLabel.Get())
        label->text = screen_texts::CaptionAndNumber("levelPill", kPillCaption, kPillNumber, gameLevels);
    if (engine::Label* label = scoreLabel.Get())
        label->text = screen_texts::CaptionAndNumber("scorePill", kPillCaption, kPillNumber, currentScore);
}

void GameSceneManager::CheckGameStatus() {
    if (const std::optional<PlayEvent> end = session_.CheckGameStatus()) Show(*end);
}

// The win is stored at once, so nothing is lost if the game stops now; its
// popup waits until the last pair's line, bursts and pop are over.
void GameSceneManager::GameWin() {
    session_.RecordWin();
    // A win the disk cannot take is held in memory, and the player is told.
    (void)GameDataManager::UpdateMapInfo(mapInfo);
    StartCoroutine(OpenWinPopupAfterEffects());
}

engine::Coroutine GameSceneManager::OpenWinPopupAfterEffects() {
    while (EffectsRunning()) co_await engine::NextFrame();
    OpenResultPopup(winPrefabObject, true);
}

// Unlike GameWin this leaves mapInfo and GameDataManager alone, so a lost round records no result
// here.
void GameSceneManager::GameLose() {
    OpenResultPopup(losePrefabObject, false);
}

void GameSceneManager::OpenResultPopup(const engine::Template& source, bool win) {
    engine::GameObject* popup = engine::Instantiate(source);
    if (popup != nullptr) {
        if (auto* status = popup->GetComponent<GamePopStatus>()) {
            status->showStarAchievement = win;
            status->currentScore = win ? mapInfo.scoreObtained : currentScore;
            if (win) status->starObtained = mapInfo.starObtained;
            if (win && gameLevels >= kLastLevel) status->HideNextLevel();
        }
        GameCommon::ShowPopupObject(popup);
    }
    StartCoroutine(DelayShowInterstitialAds());
}

void GameSceneManager::GamePause() {
    // One popup at a time: pausing over an open popup, before the board is
    // shown or after the level has ended does nothing.
    if (GameCommon::TopPopup() != nullptr || !boardDrawn_ || session_.ended()) return;
    gameStatus = GameStatus::Popup;
    engine::GameObject* popup = engine::Instantiate(pausePrefabObject);
    if (popup == nullptr) return;
    if (auto* pause = popup->GetComponent<GamePopup>()) {
        engine::Ref<GameSceneManager> self(this);
        pause->AddListener([self](GamePopupCloseType) {
            if (self) self->gameStatus = GameStatus::Normal;
        });
    }
    GameCommon::ShowPopupObject(popup);
}

}  // namespace PZMGame
