#pragma once
// GameShop: the shop popup. One offer button per prop, each asking for an ad
// that pays one prop (the bomb is paid by an interstitial, the other two by a
// rewarded video); the shop stays open and refreshes its prop counts after
// each reward. The offer entries' "Button" and "Icon" images turn grey when
// an entry is switched off (ChangeStatus).
//
// Starts by renaming its object "GameShop" so the host can address it.

#include <string>

#include "engine/core/handle.h"
#include "game/common/ad_receiver.h"
#include "logic/board.h"

namespace PZMGame {

class GameShop : public AdReceiver {
public:
    GameShop() : AdReceiver(true) {}

    engine::ObjectRef viewVideoObj;
    engine::ObjectRef viewInterstitialObj;
    engine::ObjectRef checkinObj;  // not touched by the shop's code
    engine::ObjectRef coinObj;     // carries the CoinScript

    bool viewVideoObjActive = false;
    bool viewInterstitialObjActive = false;
    GamePropStatus propStatus = GamePropStatus::GamePropNone;
    bool isRewardAds = true;

    void updateShopUI();
    void ChangeStatus(bool enable, engine::GameObject* obj);

    void ShowRewardVideoAdsForRefreshMap();
    void ShowRewardVideoAdsForAutoConnect();
    void ShowRewardVideoAdsForUseBom();

protected:
    void Start() override;
    void AdWatched() override;

private:
    void Offer(const char* debugLine, bool rewardAds, GamePropStatus prop);
};

}  // namespace PZMGame
