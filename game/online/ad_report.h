#pragma once
// The "userbehavior" report of an ad that reached its reward (rewarded video,
// adstype "1") or was shown (interstitial, "2") and then closed. The answer's
// "response.msg" goes to the debug log only.

#include <string>

namespace online {

inline constexpr const char* kRewardedAdType = "1";
inline constexpr const char* kInterstitialAdType = "2";

void ReportAdWatched(const std::string& adstype);

}  // namespace online
