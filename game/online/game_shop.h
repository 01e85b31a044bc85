#pragma once
// GameShop: the shop popup. One offer button per prop, each asking for an ad
// that pays one prop (the bomb is paid by an interstitial, the other two by a
// rewarded video); the shop stays open and refreshes its prop counts after
// each reward. The offer entries' "Button" and "Icon" images turn grey when
// an entry is switched off (ChangeStatus).
//
// Starts by renaming its object "GameShop" so the host can address it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "logic/board.h"

namespace PZMGame {

class GameShop : public engine::Component {
public:
    engine::ObjectRef viewVideoObj;
    engine::ObjectRef viewInterstitialObj;
    engine::ObjectRef checkinObj;  // not touched by the shop's code
    engine::ObjectRef coinObj;     // carries the CoinScript

    bool viewVideoObjActive = false;
    bool viewInterstitialObjActive = false;
    bool hasReward = false;
    GamePropStatus propStatus = GamePropStatus::GamePropNone;
    bool isRewardAds = true;

    void updateShopUI();
    void ChangeStatus(bool enable, engine::GameObject* obj);

    void ShowRewardVideoAdsForRefreshMap();
    void ShowRewardVideoAdsForAutoConnect();
    void ShowRewardVideoAdsForUseBom();

    void onReward(const std::string& info);
    void interstitialAdShow(const std::string& info);
    void adsClose(const std::string& info);
    void noRewardAds(const std::string& info);

protected:
    void Awake() override;
    void Start() override;

private:
    void Offer(const char* debugLine, bool rewardAds, GamePropStatus prop);
};

}  // namespace PZMGame
