/*
 * Answers the game's host calls on the desktop and logs each call in calls_ before acting on it.
 * Ads and web pages are passed to the presenter and opener callbacks if these are set; otherwise a
 * log line is the only result.
 */
#include "host/desktop_host.h"

#include <utility>

#include "base/log.h"
#include "host/device_id.h"
#include "host/device_language.h"

namespace host {

DesktopHost::DesktopHost(Options options)
    : dataFolder_(std::move(options.dataFolder)), language_(std::move(options.language)) {}

void DesktopHost::Record(std::string method, std::string arg) {
    calls_.push_back({std::move(method), std::move(arg)});
}

// The exchange leaves calls_ empty, so the next take starts with the first call made after this
// one.
std::vector<HostCall> DesktopHost::TakeCalls() { return std::exchange(calls_, {}); }

std::string DesktopHost::getUniqueId() {
    Record("getUniqueId");
    // The id is cached, so the file is consulted once per host, and deleting it during a run does
    // not change the answer.
    if (deviceId_.empty()) deviceId_ = LoadOrCreateDeviceId(dataFolder_);
    return deviceId_;
}

std::string DesktopHost::currentDeviceLanguage() {
    Record("currentDeviceLanguage");
    return language_.empty() ? LanguageFromEnvironment() : language_;
}

void DesktopHost::showRewardAds(const std::string& receiverObject) {
    Record("showRewardAds", receiverObject);
    if (adPresenter_)
        adPresenter_(AdKind::Rewarded, receiverObject);
    else
        base::DebugLog("desktop host: no ad network, rewarded ad for " + receiverObject + " not shown");
}

void DesktopHost::showInterstitialAds(const std::string& receiverObject) {
    Record("showInterstitialAds", receiverObject);
    if (adPresenter_)
        adPresenter_(AdKind::Interstitial, receiverObject);
    else
        base::DebugLog("desktop host: no ad network, interstitial ad for " + receiverObject + " not shown");
}

void DesktopHost::showBannerAds(int position) {
    Record("showBannerAds", std::to_string(position));
    base::DebugLog("desktop host: banner " + std::to_string(position));
}

void DesktopHost::removeBannerAds() {
    Record("removeBannerAds");
    base::DebugLog("desktop host: banner removed");
}

void DesktopHost::vibrate() {
    Record("vibrate");
    base::DebugLog("desktop host: vibrate");
}

void DesktopHost::loadWebview(const std::string& addressAndTitle) {
    Record("loadWebview", addressAndTitle);
    // The split is at the first comma: "a,b,c" gives address "a" and title "b,c", so an address
    // must hold no comma itself. Without a comma, substr takes the whole text as the address and
    // the title is empty.
    const size_t comma = addressAndTitle.find(',');
    const std::string address = addressAndTitle.substr(0, comma);
    const std::string title = comma == std::string::npos ? std::string() : addressAndTitle.substr(comma + 1);
    if (pageOpener_)
        pageOpener_(address, title);
    else
        base::DebugLog("desktop host: page " + address + " (" + title + ")");
}

// The cast of a null pointer is null, so this also covers the time before a host is installed.
DesktopHost* CurrentDesktopHost() { return dynamic_cast<DesktopHost*>(CurrentActivity()); }

}  // namespace host
