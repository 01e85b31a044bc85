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

void GameExchange::Awake() {
    OnMessage("onReward", [this](const std::string& info) { onReward(info); });
    OnMessage("interstitialAdShow", [this](const std::string& info) { interstitialAdShow(info); });
    OnMessage("adsClose", [this](const std::string& info) { adsClose(info); });
    OnMessage("noRewardAds", [this](const std::string& info) { noRewardAds(info); });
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
    online::RequestPropAd("GameExchange", type != GamePropStatus::GamePropBomb);
}

void GameExchange::onReward(const std::string&) { hasReward = true; }

void GameExchange::interstitialAdShow(const std::string&) { hasReward = true; }

void GameExchange::adsClose(const std::string&) {
    base::DebugLog("adsClose...........");
    if (hasReward) {
        GameData::UpdatePropNum(type, 1);
        online::ReportAdWatched(type == GamePropStatus::GamePropBomb ? online::kInterstitialAdType
                                                                     : online::kRewardedAdType);
        if (exchangeAction) exchangeAction(type);
        if (auto* popup = GetComponent<PopupObject>()) popup->Close();
    }
    hasReward = false;
}

void GameExchange::noRewardAds(const std::string&) { online::ShowAdToast(screen_texts::Text("toastNoAd")); }

}  // namespace PZMGame
