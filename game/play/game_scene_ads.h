#pragma once
// What the game scene asks of the ads code, which lives in a layer above it.
// Content puts a component that implements this beside the controller on
// "GameDataObject" and hands it over (GameSceneManager::ads); without one the
// scene plays on without ads, and says so in the log.

#include <functional>
#include <string>

#include "logic/board.h"

namespace engine {
class GameObject;
}

namespace PZMGame {

class GameSceneAds {
public:
    virtual ~GameSceneAds() = default;
    // Asks for an interstitial whose callbacks go to the named scene object.
    virtual void ShowInterstitialAds(const std::string& receiver) = 0;
    // Reports an interstitial that was shown and closed ("userbehavior",
    // adstype 2, endshow 1).
    virtual void ReportInterstitialShown() = 0;
    // Gives a fresh exchange popup its content for the prop `type`; `granted`
    // runs once the prop has been granted.
    virtual void InstallExchange(engine::GameObject& popup, GamePropStatus type,
                                 std::function<void(GamePropStatus)> granted) = 0;
};

}  // namespace PZMGame
