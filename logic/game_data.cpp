/*
 * Keeps the player's prop counts, identity and ad limits in the preference store, and decides by
 * elapsed time whether an ad may be shown. Prop counts are read straight from the store but
 * written through GameDataManager. Ad limits are stored as text and parsed on every read, so a
 * changed limit applies to the next check. The last-shown times are only read here.
 */
#include "logic/game_data.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame::GameData {
namespace keys = PreferenceKeys;

namespace {
// The whole text must be one number in range: "12s", " 12", "+5" and empty text all give nullopt.
template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty or unreadable text counts as 0, and no gap is below 0, so the ad is then allowed.
int LimitSeconds(const char* key) {
    return ParseDecimal<int>(PlayerPrefs().GetString(key)).value_or(0);
}

// Refuses only when a readable last-shown time lies too close to now; a missing or malformed one
// lets the ad through. In refusal, {0} is the gap in seconds and {1} the limit.
bool CanShowAd(const char* shownKey, int limitSeconds, std::int64_t nowMillis, std::string_view refusal) {
    const std::string shown = PlayerPrefs().GetString(shownKey);
    if (shown.empty()) return true;
    const auto last = ParseDecimal<std::int64_t>(shown);
    if (!last) {
        base::DebugLog(base::Format("{0} is not a time: {1}", shownKey, shown));
        return true;
    }
    // Distance in either direction, so a stored time 5 seconds ahead of the clock counts as a gap
    // of 5 seconds, not a negative one.
    const std::int64_t difference = *last > nowMillis ? *last - nowMillis : nowMillis - *last;
    // A float holds whole milliseconds exactly up to 16,777,216, about 4.7 hours; longer gaps may
    // be rounded.
    const float gap = static_cast<float>(difference);
    // Multiplied in 64 bits because 3,000,000 seconds in milliseconds overflows 32; the clamp then
    // caps the limit at about 24.8 days.
    const std::int64_t limitMillis =
        std::clamp<std::int64_t>(std::int64_t{limitSeconds} * 1000, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    // A gap equal to the limit passes: with 30 seconds, 29,999 ms is refused and 30,000 ms is
    // allowed.
    if (gap < static_cast<float>(static_cast<std::int32_t>(limitMillis))) {
        base::DebugLog(base::Format(refusal, gap / 1000, limitSeconds));
        return false;
    }
    return true;
}
}  // namespace

void InitGameData() {
    const std::pair<const char*, int> firstRun[] = {{keys::kBgmOn, 1},      {keys::kActionMusicOn, 1},
                                                    {keys::kRefreshMap, 2}, {keys::kAutoConnect, 2},
                                                    {keys::kUseBomb, 1},    {keys::kGameModel, 1}};
    auto& prefs = PlayerPrefs();
    // Only absent keys are filled, so a prop count used down to 0 is not topped up at the next
    // call.
    for (const auto& [key, value] : firstRun)
        if (!prefs.HasKey(key)) prefs.SetDefaultInt(key, value);
}

int RefreshMapNum() {
    return PlayerPrefs().GetInt(keys::kRefreshMap);
}
int AutoConnectNum() {
    return PlayerPrefs().GetInt(keys::kAutoConnect);
}
int UseBombNum() {
    return PlayerPrefs().GetInt(keys::kUseBomb);
}
void UpdateRefreshMapNum(int num) {
    GameDataManager::updateToolsAvailableNumber(keys::kRefreshMap, num);
}
void UpdateAutoConnectNum(int num) {
    GameDataManager::updateToolsAvailableNumber(keys::kAutoConnect, num);
}
void UpdateUseBombNum(int num) {
    GameDataManager::updateToolsAvailableNumber(keys::kUseBomb, num);
}
void UpdatePropNum(GamePropStatus prop, int num) {
    switch (prop) {
        case GamePropStatus::GamePropRefreshMap: UpdateRefreshMapNum(num); break;
        case GamePropStatus::GamePropAutoConnect: UpdateAutoConnectNum(num); break;
        case GamePropStatus::GamePropBomb: UpdateUseBombNum(num); break;
        case GamePropStatus::GamePropNone: break;
    }
}

std::string NickName() {
    return PlayerPrefs().GetString(keys::kNickname);
}
void UpdateNickName(std::string_view nickname) {
    PlayerPrefs().SetString(keys::kNickname, nickname);
}
std::string UserId() {
    return PlayerPrefs().GetString(keys::kUserId);
}
void UpdateUserId(std::string_view userId) {
    PlayerPrefs().SetString(keys::kUserId, userId);
}

int Rewardlimit() {
    return LimitSeconds(keys::kRewardLimit);
}
// The text is stored unchecked; a malformed limit shows up only as 0 when read back.
void UpdateRewardlimit(std::string_view limit) {
    PlayerPrefs().SetString(keys::kRewardLimit, limit);
}
int Interstitialadslimit() {
    return LimitSeconds(keys::kInterstitialLimit);
}
void UpdateInterstitialadslimit(std::string_view limit) {
    PlayerPrefs().SetString(keys::kInterstitialLimit, limit);
}

// nowMillis must be in milliseconds on the same clock as the stored time.
bool CanShowRewardAds(std::int64_t nowMillis) {
    return CanShowAd(keys::kRewardShown, Rewardlimit(), nowMillis, "激励广告时间间隔太短:{0} 最小间隔:{1}秒");
}
bool CanShowRewardAds() {
    return CanShowRewardAds(Timestamp());
}

bool CanShowInterstitailAds(std::int64_t nowMillis) {
    return CanShowAd(keys::kInterstitialShown, Interstitialadslimit(), nowMillis,
                     "插屏广告时间间隔太短:{0} 最小间隔:{1}秒");
}
bool CanShowInterstitailAds() {
    return CanShowInterstitailAds(Timestamp());
}

std::int64_t Timestamp() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Rounds to the nearest millisecond instead of cutting off: 1,499 microseconds give 1, 1,500
    // give 2.
    return (sinceEpoch + 500) / 1000;
}

}  // namespace PZMGame::GameData
