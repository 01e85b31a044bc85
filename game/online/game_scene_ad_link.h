#pragma once
// The game scene's way to the ads code: its interstitial after a level and
// the report of a shown interstitial go to the ads manager, and each exchange
// popup the scene opens gets its GameExchange component, bound to the popup's
// "NoticeLabel" and "WatchAdBtn". Content adds it beside the controller.

#include "engine/core/component.h"
#include "game/play/game_scene_ads.h"

namespace online {

class GameSceneAdLink : public engine::Component, public PZMGame::GameSceneAds {
public:
    void ShowInterstitialAds(const std::string& receiver) override;
    void ReportInterstitialShown() override;
    void InstallExchange(engine::GameObject& popup, PZMGame::GamePropStatus type,
                         std::function<void(PZMGame::GamePropStatus)> granted) override;
};

}  // namespace online
