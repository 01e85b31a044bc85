/*
 * Trades ads for props from a popup that stays open. Each offer goes through Offer, which stores
 * the prop and the ad kind before it sends the request. AdWatched reads the same two fields later
 * to pay and report, so they must still describe the ad that was shown.
 */
#include "game/online/game_shop.h"

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "game/common/screen_texts.h"
#include "game/online/ad_report.h"
#include "game/online/prop_ad_request.h"
#include "game/shell/coin_script.h"
#include "logic/game_data.h"

namespace PZMGame {

void GameShop::Start() {
    // Offer passes this same name as the receiver; changing one without the other would lose the
    // callbacks.
    gameObject()->name = "GameShop";
    updateShopUI();
    ChangeStatus(true, viewVideoObj.Get());
    ChangeStatus(true, viewInterstitialObj.Get());
    propStatus = GamePropStatus::GamePropNone;
}

void GameShop::updateShopUI() {
    if (engine::GameObject* coin = coinObj.Get())
        if (auto* script = coin->GetComponent<CoinScript>()) script->RefreshUI();
}

void GameShop::ChangeStatus(bool enable, engine::GameObject* obj) {
    if (obj != nullptr) {
        // Enabling clears the material override, and disabling sets the grey one on both images.
        const std::shared_ptr<engine::Material> material =
            enable ? nullptr : engine::Resources::LoadMaterial("Materials/PZMGray");
        for (const char* child : {"Button", "Icon"})
            if (engine::GameObject* part = obj->FindChild(child))
                if (auto* image = part->GetComponent<engine::Image>()) image->material = material;
    }
    // Null, like any object other than the video entry, sets the interstitial flag.
    if (obj != nullptr && obj == viewVideoObj.Get())
        viewVideoObjActive = enable;
    else
        viewInterstitialObjActive = enable;
}

void GameShop::ShowRewardVideoAdsForRefreshMap() {
    Offer("Ads.........Show Reward RefreshMap", true, GamePropStatus::GamePropRefreshMap);
}

void GameShop::ShowRewardVideoAdsForAutoConnect() {
    Offer("Ads.........Show Reward AutoConnect", true, GamePropStatus::GamePropAutoConnect);
}

void GameShop::ShowRewardVideoAdsForUseBom() {
    // With false here, a watched ad adds one bomb and is reported as kInterstitialAdType.
    Offer("Ads.........Show Reward UseBom", false, GamePropStatus::GamePropBomb);
}

void GameShop::Offer(const char* debugLine, bool rewardAds, GamePropStatus prop) {
    base::DebugLog(debugLine);
    isRewardAds = rewardAds;
    propStatus = prop;
    online::RequestPropAd("GameShop", isRewardAds);
}

void GameShop::AdWatched() {
    GameData::UpdatePropNum(propStatus, 1);
    updateShopUI();
    online::ReportAdWatched(isRewardAds ? online::kRewardedAdType : online::kInterstitialAdType);
}

}  // namespace PZMGame
