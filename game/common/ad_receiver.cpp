/*
 * Ad messages are wired to handlers in Awake, and the payout waits for the close: onReward or
 * interstitialAdShow sets hasReward, and adsClose then calls AdWatched.
 */
#include "game/common/ad_receiver.h"

#include "base/log.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"

namespace PZMGame {

void AdReceiver::Awake() {
    OnMessage("onReward", [this](const std::string& info) { onReward(info); });
    OnMessage("interstitialAdShow", [this](const std::string& info) { interstitialAdShow(info); });
    OnMessage("adsClose", [this](const std::string& info) { adsClose(info); });
    OnMessage("noRewardAds", [this](const std::string& info) { noRewardAds(info); });
}

void AdReceiver::onReward(const std::string&) {
    hasReward = true;
}

void AdReceiver::interstitialAdShow(const std::string&) {
    hasReward = true;
}

void AdReceiver::adsClose(const std::string&) {
    if (logsClose_) base::DebugLog("adsClose...........");
    if (hasReward) AdWatched();
    // Spent on each close, so a second adsClose with no new reward or interstitial in between does
    // not call AdWatched again.
    hasReward = false;
}

void AdReceiver::noRewardAds(const std::string&) {
    SSTools::ShowBottomToast(screen_texts::Text("toastNoAd"));
}

}  // namespace PZMGame
