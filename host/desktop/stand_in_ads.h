#pragma once
// The desktop host's ads: the stand-in overlay (stand_in_ad_overlay.h), or,
// with PZM_ADS=none in the environment, no ad network at all: every ad
// request is answered "noRewardAds".

#include <optional>
#include <string>

#include "host/desktop/stand_in_ad_overlay.h"
#include "host/desktop_host.h"

namespace host {

enum class StandInAdMode { Overlay, NoAds };

// PZM_ADS=none gives NoAds; anything else, or unset, Overlay.
StandInAdMode AdModeFromSetting(const std::optional<std::string>& pzmAds);
StandInAdMode AdModeFromEnvironment();

struct StandInAdOptions {
    StandInAdMode mode = StandInAdMode::Overlay;
    float seconds = 5;  // how long the overlay counts down
};

// The overlay shows `captions` (none: the keys themselves).
void InstallStandInAds(DesktopHost& desktop, StandInAdOptions options, StandInAdCaptions captions = {});

}  // namespace host
