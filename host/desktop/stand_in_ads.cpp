/*
 * Decides how the desktop host answers a request for an ad: a setting becomes a mode, and one
 * installed callback either posts a refusal or puts up the overlay.
 */
#include "host/desktop/stand_in_ads.h"

#include <cstdlib>
#include <utility>

#include "base/log.h"
#include "engine/core/host_messages.h"
#include "host/desktop/stand_in_ad_overlay.h"

namespace host {

// The match is exact: "None" or an empty value still gives the overlay.
StandInAdMode AdModeFromSetting(const std::optional<std::string>& pzmAds) {
    return pzmAds && *pzmAds == "none" ? StandInAdMode::NoAds : StandInAdMode::Overlay;
}

StandInAdMode AdModeFromEnvironment() {
    const char* value = std::getenv("PZM_ADS");
    return AdModeFromSetting(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

void InstallStandInAds(DesktopHost& desktop, StandInAdOptions options, StandInAdCaptions captions) {
    // Options and captions are captured by value because the presenter outlives this call;
    // changing PZM_ADS afterwards has no effect on it.
    desktop.SetAdPresenter([options, captions = std::move(captions)](AdKind kind, const std::string& receiver) {
        if (options.mode == StandInAdMode::NoAds) {
            base::DebugLog("desktop host: ads are off (PZM_ADS=none), answering noRewardAds to " + receiver);
            engine::HostMessages::Post(receiver, "noRewardAds");
            return;
        }
        ShowStandInAd(kind, receiver, options.seconds, captions);
    });
}

}  // namespace host
