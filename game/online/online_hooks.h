#pragma once
// Connects the game scene to the ads code: its interstitial after a level and
// the report of a shown interstitial go to the ads manager, and each exchange
// popup the scene opens gets its GameExchange component, bound to the popup's
// "NoticeLabel" and "WatchAdBtn". Safe to call more than once.

namespace online {

void InstallOnlineHooks();

}  // namespace online
