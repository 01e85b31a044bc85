/*
 * Keeps a label in step with the three stored prop counts by comparing them each frame with the
 * ones last shown, rebuilding the text only when one differs.
 */
#include "game/shell/coin_script.h"

#include "base/format.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "logic/game_data.h"

namespace PZMGame {

std::string CoinScript::CoinText(int refreshMap, int autoConnect, int useBomb) {
    return screen_texts::PropCounts(refreshMap, autoConnect, useBomb);
}

void CoinScript::Start() { RefreshUI(); }

void CoinScript::RefreshUI() {
    // Recorded even when there is no label, so Update does not come back here every frame.
    shown_[0] = GameData::RefreshMapNum();
    shown_[1] = GameData::AutoConnectNum();
    shown_[2] = GameData::UseBombNum();
    if (engine::Label* label = coinNumberLabel.Get()) label->text = CoinText(shown_[0], shown_[1], shown_[2]);
}

void CoinScript::Update() {
    if (shown_[0] != GameData::RefreshMapNum() || shown_[1] != GameData::AutoConnectNum() ||
        shown_[2] != GameData::UseBombNum())
        RefreshUI();
}

}  // namespace PZMGame
