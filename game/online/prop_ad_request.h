#pragma once
// The ad a prop offer (the shop or the exchange popup) plays for its reward.

namespace online {

// Asks the scene's AdsManager for a rewarded video or an interstitial, whose
// callbacks go to `receiver`. Both kinds wait for the rewarded-video interval
// first (the ads manager then checks the interstitial one); a refusal shows the
// ad toast.
void RequestPropAd(const char* receiver, bool rewardAds);

}  // namespace online
