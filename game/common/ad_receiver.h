#pragma once
// AdReceiver: a scene object the native host calls back about an ad it
// showed on the object's behalf (the game scene's controller, the exchange
// popup, the shop). The four callbacks mean the same to every receiver:
// "onReward" and "interstitialAdShow" mark the ad as watched; "adsClose" pays
// for a watched ad once (AdWatched) and clears the mark, so a close without a
// watched ad, or a second close, pays nothing; "noRewardAds" says in a toast
// that there is no ad.

#include <string>

#include "engine/core/component.h"

namespace PZMGame {

class AdReceiver : public engine::Component {
public:
    bool hasReward = false;

    void onReward(const std::string& info);
    void interstitialAdShow(const std::string& info);
    void adsClose(const std::string& info);
    void noRewardAds(const std::string& info);

protected:
    // logsClose: write "adsClose..........." to the debug log on each close.
    explicit AdReceiver(bool logsClose = false) : logsClose_(logsClose) {}

    // Listens for the host's callbacks; a receiver with an Awake of its own
    // calls this one first.
    void Awake() override;
    // A watched ad has been closed: the reward is due.
    virtual void AdWatched() = 0;

private:
    bool logsClose_;
};

}  // namespace PZMGame
