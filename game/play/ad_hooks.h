#pragma once
// How the game scene reaches the ads code, which lives in a layer above it:
// the online code installs these when the game's content is registered
// (InstallOnlineHooks). Unset hooks only log, so the scene runs without ads.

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
