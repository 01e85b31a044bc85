/*
 * Passes the game scene's ad calls on to AdsManager and the reporting code, and wires up exchange
 * popups. The manager is looked up on each request, so a scene without one only logs.
 */
#include "game/online/game_scene_ad_link.h"

#include <utility>

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/online/ad_report.h"
#include "game/online/ads_manager.h"
#include "game/online/game_exchange.h"

namespace online {

void GameSceneAdLink::ShowInterstitialAds(const std::string& receiver) {
    if (AdsManager* ads = AdsManager::Shared())
        ads->ShowInterstitialAds(receiver);
    else
        base::DebugLog("no AdsManager: no interstitial for " + receiver);
}

void GameSceneAdLink::ReportInterstitialShown() {
    ReportAdWatched(kInterstitialAdType);
}

void GameSceneAdLink::InstallExchange(engine::GameObject& popup, PZMGame::GamePropStatus type,
                                      std::function<void(PZMGame::GamePropStatus)> granted) {
    auto* exchange = popup.AddComponent<PZMGame::GameExchange>();
    if (engine::GameObject* notice = popup.FindChild("NoticeLabel"))
        exchange->noticeLabel = notice->GetComponent<engine::Label>();
    // Needs noticeLabel bound first, since the offer text is written at once and not kept for
    // later.
    exchange->updateContentTextLabel(type);
    exchange->AddListener(std::move(granted));
    engine::GameObject* watch = popup.FindChild("WatchAdBtn");
    auto* button = watch != nullptr ? watch->GetComponent<engine::Button>() : nullptr;
    // By now the offer and listener are set, so a popup without the button still shows its text.
    if (button == nullptr) {
        base::DebugLog("exchange popup without a \"WatchAdBtn\" button");
        return;
    }
    // The click handler holds a Ref and not the raw pointer, so a click after the component is
    // gone does nothing.
    engine::Ref<PZMGame::GameExchange> target(exchange);
    button->onClick.AddListener([target] {
        if (PZMGame::GameExchange* live = target.Get()) live->ShowRewardAds();
    });
}

}  // namespace online
