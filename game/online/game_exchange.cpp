/*
 * Runs one trade of an ad for a prop. The prop kept in `type` decides the offer text, the kind of
 * ad, the ad type reported and the prop paid, so updateContentTextLabel has to set it before the
 * button asks for an ad. ShowRewardAds sends the request out, and AdWatched finishes the trade.
 */
#include "game/online/game_exchange.h"

#include <utility>

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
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

void GameExchange::Start() { gameObject()->name = "GameExchange"; }

void GameExchange::updateContentTextLabel(GamePropStatus propType) {
    if (propType != GamePropStatus::GamePropNone)
        if (engine::Label* label = noticeLabel.Get()) label->text = screen_texts::ExchangeOffer(propType);
    type = propType;
}

void GameExchange::AddListener(ExchangeAction call) { exchangeAction = std::move(call); }

void GameExchange::ShowRewardAds() {
    base::DebugLog(std::string("DoxGame Show Reward Ads:") + GamePropStatusName(type));
    // The receiver name must match the one set in Start, because the host addresses its callbacks
    // by object name.
    online::RequestPropAd("GameExchange", type != GamePropStatus::GamePropBomb);
}

void GameExchange::AdWatched() {
    // The prop is paid before the listener runs, so a listener that reads the count already sees
    // the new one.
    GameData::UpdatePropNum(type, 1);
    online::ReportAdWatched(type == GamePropStatus::GamePropBomb ? online::kInterstitialAdType
                                                                 : online::kRewardedAdType);
    if (exchangeAction) exchangeAction(type);
    if (auto* popup = GetComponent<PopupObject>()) popup->Close();
}

}  // namespace PZMGame
