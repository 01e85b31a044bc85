// The interstitial after a level and the host's ad callbacks on "GameDataObject".
#include "base/log.h"
#include "game/common/screen_texts.h"
#include "game/play/ad_hooks.h"
#include "game/play/game_scene_manager.h"
#include "game/play/shell_services.h"

namespace PZMGame {

namespace {
GameSceneAdHooks& Hooks() {
    static GameSceneAdHooks hooks;
    return hooks;
}
}  // namespace

void SetGameSceneAdHooks(GameSceneAdHooks hooks) {
    Hooks() = std::move(hooks);
}
const GameSceneAdHooks& CurrentGameSceneAdHooks() {
    return Hooks();
}

engine::Coroutine GameSceneManager::DelayShowInterstitialAds() {
    co_await engine::WaitSeconds{1.5f};
    if (Hooks().showInterstitialAds)
        Hooks().showInterstitialAds("GameDataObject");
    else
        base::DebugLog("DelayShowInterstitialAds: no ads manager, no interstitial");
}

void GameSceneManager::onReward(const std::string&) {
    hasReward = true;
}

void GameSceneManager::interstitialAdShow(const std::string&) {
    hasReward = true;
}

void GameSceneManager::adsClose(const std::string&) {
    if (hasReward) {
        if (Hooks().reportInterstitialShown)
            Hooks().reportInterstitialShown();
        else
            base::DebugLog("adsClose: interstitial shown, no ads manager to report it");
    }
    hasReward = false;
}

void GameSceneManager::noRewardAds(const std::string&) {
    play::ShowBottomToast(screen_texts::Text("toastNoAd"));
}

}  // namespace PZMGame
