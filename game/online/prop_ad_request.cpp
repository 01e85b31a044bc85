/*
 * Checks the local pacing before looking for the ads manager, so a request made too early shows
 * the toast even in a scene without a manager.
 */
#include "game/online/prop_ad_request.h"

#include <string>

#include "base/log.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"
#include "game/online/ads_manager.h"
#include "logic/game_data.h"

namespace online {

void RequestPropAd(const char* receiver, bool rewardAds) {
    if (!PZMGame::GameData::CanShowRewardAds()) {
        SSTools::ShowBottomToast(screen_texts::Text("toastAdPacing"));
        return;
    }
    AdsManager* ads = AdsManager::Shared();
    if (ads == nullptr) {
        base::DebugLog(std::string(receiver) + ": no AdsManager in the scene, no ad");
        return;
    }
    // Either way the receiver must be the scene object's current name.
    if (rewardAds)
        ads->ShowRewardAds(receiver);
    else
        ads->ShowInterstitialAds(receiver);
}

}  // namespace online
