#include "game/online/game_exchange.h"

#include <utility>

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/online/ad_report.h"
#include "game/online/prop_ad_request.h"
#include "game/popup/popup_object.h"
#include "logic/game_data.h"

namespace PZMGame {

const char* GamePropStatusName(GamePropStatus type) {
    switch (type) {
        case GamePropStatus::GamePropNone: return "GamePropNone";
        case GamePropStatus::GamePropBomb: return "GamePropBomb";
        case GamePropStatus::GamePropRefreshMap: return "GamePropRefreshMap";
        case GamePropStatus::GamePropAutoConnect: return "GamePropAutoConnect";
    }
    return "GamePropNone";
}

const char* GameExchange::OfferText(GamePropStatus propType) {
    switch (propType) {
        case GamePropStatus::GamePropBomb: return "<#a82ba4><b>观看广告<b></color>兑换一次道具炸弹消除!";
        case GamePropStatus::GamePropAutoConnect: return "<#a82ba4><b>观看广告<b></color>兑换一次道具自动消除!";
        case GamePropStatus::GamePropRefreshMap: return "<#a82ba4><b>观看广告<b></color>兑换一次道具刷新地图!";
        case GamePropStatus::GamePropNone: break;
    }
    return nullptr;
}

void GameExchange::Start() { gameObject()->name = "GameExchange"; }

void GameExchange::updateContentTextLabel(GamePropStatus propType) {
    if (const char* text = OfferText(propType))
        if (engine::Label* label = noticeLabel.Get()) label->text = text;
    type = propType;
}

void GameExchange::AddListener(ExchangeAction call) { exchangeAction = std::move(call); }

void GameExchange::ShowRewardAds() {
    base::DebugLog(std::string("DoxGame Show Reward Ads:") + GamePropStatusName(type));
    online::RequestPropAd("GameExchange", type != GamePropStatus::GamePropBomb);
}

void GameExchange::AdWatched() {
    GameData::UpdatePropNum(type, 1);
    online::ReportAdWatched(type == GamePropStatus::GamePropBomb ? online::kInterstitialAdType
                                                                 : online::kRewardedAdType);
    if (exchangeAction) exchangeAction(type);
    if (auto* popup = GetComponent<PopupObject>()) popup->Close();
}

}  // namespace PZMGame
