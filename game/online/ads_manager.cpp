/*
 * Registers the player, asks the server for leave to show an ad, and passes ad, vibration and web
 * page calls to the native host. Both ad kinds run through ShowAds: the local check, then an
 * "adstatus" request, and in its callback the time stamp and the host call. They differ only in
 * their AdKindRules. Start registers the player while no nickname is stored. Instance holds the
 * surviving component, which Shared returns.
 */
#include "game/online/ads_manager.h"

#include <charconv>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"
#include "game/common/single_service.h"
#include "game/online/ad_report.h"
#include "game/online/net_client.h"
#include "host/native_host.h"
#include "logic/game_data.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace GameData = PZMGame::GameData;
namespace keys = PZMGame::PreferenceKeys;

AdsManager* AdsManager::Instance = nullptr;

// What differs between a rewarded video and an interstitial.
struct AdsManager::AdKindRules {
    // The local check, made before any request is sent.
    bool (*canShow)();
    const char* adstype;
    const char* serverRefusal;  // the key of its toast
    const char* shownKey;
    // A pointer to a member function, so the shared path can call either of the host's show
    // methods on whatever host it finds at that time.
    void (host::NativeHost::*show)(const std::string& receiver);
    const char* debugLine;
};

namespace {

// One key for both ad kinds, because this refusal comes from the local check and not from the
// server.
const char* const kPacingRefusal = "toastAdPacing";

// "response.showads" read as an integer; anything else (absent, not a
// number) counts as a refusal.
bool ServerAllows(const net::FlatTable& response) {
    const auto entry = response.find("response.showads");
    if (entry == response.end()) return false;
    int value = 0;
    const std::string& text = entry->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number 1: "1" passes, while "1x" stops short of the end, " 1"
    // fails to parse and "2" has the wrong value.
    return error == std::errc() && end == text.data() + text.size() && value == 1;
}

std::string Entry(const net::FlatTable& response, std::string_view key) {
    const auto entry = response.find(key);
    return entry != response.end() ? entry->second : std::string();
}

}  // namespace

AdsManager* AdsManager::Shared() {
    if (Instance != nullptr) return Instance;
    // Covers calls made before Start has set Instance. The component found is not stored, so Start
    // still decides which one stays.
    engine::GameObject* object = engine::GameObject::Find("AdsManager");
    return object != nullptr ? object->GetComponent<AdsManager>() : nullptr;
}

void AdsManager::Start() {
    // The removal must be the deferred kind, the default here: a copy goes on using its own
    // members below, which an immediate removal would not allow.
    if (PZMGame::KeepFirstService(Instance, *this)) Instance = this;
    // Both the survivor and a copy go on: the copy's scene may carry a
    // "NickName" label to fill.
    if (GameData::NickName().empty()) {
        RegisterPlayer();
        return;
    }
    ShowNickName(GameData::NickName());
}

void AdsManager::OnDestroy() {
    // A copy that goes away must not clear the pointer to the survivor.
    if (Instance == this) Instance = nullptr;
}

void AdsManager::RegisterPlayer() {
    NetClient* client = NetClient::Shared();
    if (client == nullptr) {
        base::DebugLog("AdsManager: no NetClient in the scene, registration waits for the next start");
        return;
    }
    // OnRegistered is static, so the answer can be handled even if the component that asked has
    // been destroyed.
    client->Client("appuser", "POST",
                   {{"appid", GameData::appid},
                    {"deviceid", deviceid()},
                    {"timestamp", std::to_string(GameData::Timestamp())}},
                   &AdsManager::OnRegistered);
}

void AdsManager::OnRegistered(const net::FlatTable& response) {
    const std::string nickname = Entry(response, "response.nickname");
    base::DebugLog("Request nickName from server:" + nickname);
    // Without a nickname the player would count as registered with nothing
    // else known; storing nothing lets the next start try again.
    if (nickname.empty()) {
        base::DebugLog("appuser: the answer holds no nickname; nothing stored");
        return;
    }
    // Start tests the nickname, so storing it is what ends further registration. The other three
    // fields are passed on as they came, as empty text when absent.
    GameData::UpdateNickName(nickname);
    GameData::UpdateUserId(Entry(response, "response.userid"));
    GameData::UpdateInterstitialadslimit(Entry(response, "response.interstitialadslimit"));
    GameData::UpdateRewardlimit(Entry(response, "response.rewardlimit"));
    ShowNickName(nickname);
}

void AdsManager::ShowNickName(const std::string& nickname) {
    engine::GameObject* object = engine::GameObject::Find("NickName");
    // A scene without this label is normal, so nothing is logged.
    if (object == nullptr) return;
    if (auto* label = object->GetComponent<engine::Label>())
        label->text = screen_texts::TextWith("nickname", nickname);
}

std::string AdsManager::deviceid() {
    host::NativeHost* nativeHost = GetActivity();
    return nativeHost != nullptr ? nativeHost->getUniqueId() : std::string();
}

host::NativeHost* AdsManager::GetActivity() {
    base::DebugLog("GetActivity");
    // Only a host that was found is kept; while there is none, each call looks again.
    if (activity == nullptr) activity = host::CurrentActivity();
    return activity;
}

void AdsManager::ShowRewardAds(const std::string& receiver) {
    // Static because the answer's callback in ShowAds holds a reference to these rules and may run
    // after this method has returned.
    static const AdKindRules rules{&GameData::CanShowRewardAds, online::kRewardedAdType, "toastNoRewardedAd",
                                   keys::kRewardShown, &host::NativeHost::showRewardAds,
                                   "Ads.........Show Reward Ads2"};
    ShowAds(rules, receiver);
}

void AdsManager::ShowInterstitialAds(const std::string& receiver) {
    static const AdKindRules rules{&GameData::CanShowInterstitailAds, online::kInterstitialAdType,
                                   "toastNoInterstitialAd", keys::kInterstitialShown,
                                   &host::NativeHost::showInterstitialAds, "Ads.........Show Interstitial Ads"};
    ShowAds(rules, receiver);
}

void AdsManager::ShowAds(const AdKindRules& rules, const std::string& receiver) {
    // The local check comes first, so a refused request costs no network call.
    if (!rules.canShow()) {
        SSTools::ShowBottomToast(screen_texts::Text(kPacingRefusal));
    } else if (NetClient* client = NetClient::Shared()) {
        // The component may be destroyed before the answer arrives, so the callback holds a Ref it
        // can test, not a bare this.
        engine::Ref<AdsManager> self(this);
        client->Client("adstatus", "POST",
                       {{"appid", GameData::appid},
                        {"userid", GameData::UserId()},
                        {"adstype", rules.adstype},
                        {"timestamp", std::to_string(GameData::Timestamp())}},
                       [self, &rules, receiver](const net::FlatTable& response) {
                           base::DebugLog("Request nickName from server:" + Entry(response, "response.showads"));
                           if (!ServerAllows(response)) {
                               SSTools::ShowBottomToast(screen_texts::Text(rules.serverRefusal));
                               return;
                           }
                           // Stamped once the server agrees and before the host is called, so it
                           // records the permission and not that an ad was really seen.
                           PZMGame::PlayerPrefs().SetString(rules.shownKey, std::to_string(GameData::Timestamp()));
                           // If the asking component is gone, the present one takes over, and
                           // without any the host is fetched directly; a scene change therefore
                           // does not lose the ad.
                           AdsManager* ads = self.Get() != nullptr ? self.Get() : Shared();
                           host::NativeHost* nativeHost = ads != nullptr ? ads->GetActivity() : host::CurrentActivity();
                           if (nativeHost != nullptr)
                               (nativeHost->*rules.show)(receiver);
                           else
                               base::DebugLog("AdsManager: no native host, the ad is not shown");
                       });
    } else {
        base::DebugLog("AdsManager: no NetClient in the scene, no ad");
    }
    // Written on every path, refusals included, so this line in the log does not show that an ad
    // appeared.
    base::DebugLog(rules.debugLine);
}

void AdsManager::ShowBannerAds() {
    if (host::NativeHost* nativeHost = GetActivity()) nativeHost->showBannerAds(1);
}

void AdsManager::RemoveBannerAds() {
    if (host::NativeHost* nativeHost = GetActivity()) nativeHost->removeBannerAds();
}

void AdsManager::Vibrate() {
    // With no stored setting the default 1 applies, so vibration is on until it is switched off.
    if (PZMGame::PlayerPrefs().GetInt(keys::kShakeOn, 1) == 1)
        if (host::NativeHost* nativeHost = GetActivity()) nativeHost->vibrate();
    base::DebugLog("Vibrate.........Devices");
}

void AdsManager::OpenUrl(const std::string& urlInfo) {
    base::DebugLog("OpenUrl " + urlInfo);
    if (host::NativeHost* nativeHost = GetActivity()) nativeHost->loadWebview(urlInfo);
}
