#pragma once
// The native host: the platform side of the app that shows ads, vibrates,
// opens web pages and reports the device identifier and language.
//
// The game calls the host only through this interface, by the eight methods
// the phone's activity offers. The host answers asynchronously by posting a
// host message (engine::HostMessages::Post) to a scene object by name, e.g.
// ("GameExchange", "onReward", ""), which the engine delivers on the main
// thread at the start of the next frame.
//
// Ownership: the app installs one host at start-up (InstallHost) and keeps it
// for the whole run; callers look it up on first use (CurrentActivity) and
// keep the pointer, which stays valid until the app replaces the host.

#include <memory>
#include <string>

namespace host {

class NativeHost {
public:
    virtual ~NativeHost() = default;

    // A stable identifier of this device.
    virtual std::string getUniqueId() = 0;
    // A language code such as "zh_cn", "zh_tw", "zh_hk" or "en".
    virtual std::string currentDeviceLanguage() = 0;
    // Start an ad; the outcome comes back as callbacks to `receiverObject`:
    // "onReward" (rewarded) or "interstitialAdShow" (interstitial) first, then
    // "adsClose" once; "noRewardAds" when none could be shown.
    virtual void showRewardAds(const std::string& receiverObject) = 0;
    virtual void showInterstitialAds(const std::string& receiverObject) = 0;
    virtual void showBannerAds(int position) = 0;  // the game always passes 1
    virtual void removeBannerAds() = 0;
    virtual void vibrate() = 0;
    // "address,title": shows the page in a web view.
    virtual void loadWebview(const std::string& addressAndTitle) = 0;
};

// The installed host; nullptr before InstallHost (tests without an app).
NativeHost* CurrentActivity();
// Replaces the installed host and returns the previous one.
std::unique_ptr<NativeHost> InstallHost(std::unique_ptr<NativeHost> nativeHost);

}  // namespace host
