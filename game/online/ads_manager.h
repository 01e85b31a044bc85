#pragma once
// AdsManager: the game's gateway to the native host for ads and device
// services, on the scene object "AdsManager"; it also registers the player.
//
// Start: the first ads manager becomes Instance and survives scene loads; a
// later copy destroys its object. Either way the start then registers the
// player with the server ("appuser") while no nickname is stored, or shows
// the nickname in the text "nickname" ("Player ID: {0}") on the scene's
// "NickName" label.
//
// An ad passes three gates in order: the local pacing rule (GameData), the
// server's "adstatus" answer, then the host, which shows it and calls the
// receiver object back ("onReward" / "interstitialAdShow", then "adsClose").
// The show time is stored when the server allows the ad, before the host is
// asked. A refusal toasts at the bottom for a second; a failed or dropped
// server request shows nothing.

#include <string>

#include "game/common/base_behaviour.h"
#include "net/json_flatten.h"

namespace host {
class NativeHost;
}

class AdsManager : public BaseBehaviour {
public:
    static AdsManager* Instance;
    // The surviving instance, else the component on the object "AdsManager".
    static AdsManager* Shared();

    std::string deviceid();
    host::NativeHost* GetActivity();

    // receiver: the scene object that gets the host's callbacks.
    void ShowRewardAds(const std::string& receiver);
    void ShowInterstitialAds(const std::string& receiver);
    void ShowBannerAds();
    void RemoveBannerAds();
    void Vibrate();
    // "address,title", passed to the host's web view unchanged.
    void OpenUrl(const std::string& urlInfo);

    // The "appuser" answer: stores the player's identity and limits.
    static void OnRegistered(const net::FlatTable& response);
    // Writes the nickname in the text "nickname" on the scene's "NickName"
    // label, if any.
    static void ShowNickName(const std::string& nickname);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct AdKindRules;
    void ShowAds(const AdKindRules& rules, const std::string& receiver);
    void RegisterPlayer();

    host::NativeHost* activity = nullptr;
};
