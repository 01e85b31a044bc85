#include "game/shell/coin_script.h"

#include "base/format.h"
#include "engine/ui/label.h"
#include "logic/game_data.h"

namespace PZMGame {

std::string CoinScript::CoinText(int refreshMap, int autoConnect, int useBomb) {
    return base::Format(
        "<#4943ad>刷新地图:</color><b><#49b544>{0}</color></b> 自动消除:</color><b><#49b544>{1}</color></b>,"
        "炸弹消除</color><b><#49b544>{2}</color></b>",
        refreshMap, autoConnect, useBomb);
}

void CoinScript::Start() { RefreshUI(); }

void CoinScript::RefreshUI() {
    if (engine::Label* label = coinNumberLabel.Get())
        label->text = CoinText(GameData::RefreshMapNum(), GameData::AutoConnectNum(), GameData::UseBombNum());
}

}  // namespace PZMGame
