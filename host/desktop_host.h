#pragma once
// The desktop host: stands in for the phone's activity.
//   getUniqueId            a UUID kept in the data folder (device_id.h)
//   currentDeviceLanguage  the --lang code, or the locale environment
//   ads                    handed to the ad presenter when one is set (the
//                          desktop's simulated ad); without one they are
//                          logged and nothing comes back, as with a host
//                          that has no ad network
//   vibrate, banners       logged
//   loadWebview            handed to the page opener when set, else logged
// Every call is recorded in order for the script driver and tests.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/host_call.h"
#include "host/native_host.h"

namespace host {

enum class AdKind { Rewarded, Interstitial };

class DesktopHost : public NativeHost {
public:
    struct Options {
        std::filesystem::path dataFolder;  // keeps the device id
        std::string language;              // empty: from the environment
    };
    explicit DesktopHost(Options options);

    std::string getUniqueId() override;
    std::string currentDeviceLanguage() override;
    void showRewardAds(const std::string& receiverObject) override;
    void showInterstitialAds(const std::string& receiverObject) override;
    void showBannerAds(int position) override;
    void removeBannerAds() override;
    void vibrate() override;
    void loadWebview(const std::string& addressAndTitle) override;

    // Shows an ad and later posts its callbacks to the receiver.
    using AdPresenter = std::function<void(AdKind kind, const std::string& receiverObject)>;
    void SetAdPresenter(AdPresenter presenter) { adPresenter_ = std::move(presenter); }
    // Opens a page (address, title).
    using PageOpener = std::function<void(const std::string& address, const std::string& title)>;
    void SetPageOpener(PageOpener opener) { pageOpener_ = std::move(opener); }
    void SetLanguage(std::string language) { language_ = std::move(language); }

    const std::vector<HostCall>& calls() const { return calls_; }
    // The calls since the last take.
    std::vector<HostCall> TakeCalls();

private:
    void Record(std::string method, std::string arg = {});

    std::filesystem::path dataFolder_;
    std::string language_;
    std::string deviceId_;  // loaded on first use
    AdPresenter adPresenter_;
    PageOpener pageOpener_;
    std::vector<HostCall> calls_;
};

// The installed host as a DesktopHost, or nullptr when another kind is installed.
DesktopHost* CurrentDesktopHost();

}  // namespace host
