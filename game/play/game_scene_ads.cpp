// The interstitial after a level, and the report of one that was shown.
#include "base/log.h"
#include "game/play/game_scene_manager.h"

namespace PZMGame {

engine::Coroutine GameSceneManager::DelayShowInterstitialAds() {
    co_await engine::WaitSeconds{1.5f};
    if (ads != nullptr)
        ads->ShowInterstitialAds("GameDataObject");
    else
        base::DebugLog("DelayShowInterstitialAds: no ads manager, no interstitial");
}

void GameSceneManager::AdWatched() {
    if (ads != nullptr)
        ads->ReportInterstitialShown();
    else
        base::DebugLog("adsClose: interstitial shown, no ads manager to report it");
}

}  // namespace PZMGame
