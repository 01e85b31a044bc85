#pragma once
// How the game scene reaches the ads code, which is installed separately:
// the ads manager sets these when it starts. Unset hooks only log.

#include <functional>
#include <string>

namespace PZMGame {

struct GameSceneAdHooks {
    // Asks for an interstitial whose callbacks go to the named scene object.
    std::function<void(const std::string& receiver)> showInterstitialAds;
    // Reports an interstitial that was shown and closed ("userbehavior",
    // adstype 2, endshow 1).
    std::function<void()> reportInterstitialShown;
};

void SetGameSceneAdHooks(GameSceneAdHooks hooks);
const GameSceneAdHooks& CurrentGameSceneAdHooks();

}  // namespace PZMGame
