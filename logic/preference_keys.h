#pragma once
// The keys of the player preferences, spelled exactly as the stored files
// hold them (the automatic-match count has three n): a different spelling
// would lose every player's stored value.

namespace PZMGame::PreferenceKeys {

inline constexpr const char* kBgmOn = "bgm_on";
inline constexpr const char* kActionMusicOn = "actionmusic_on";
inline constexpr const char* kRefreshMap = "refreshMap";
inline constexpr const char* kAutoConnect = "autoConnnect";
inline constexpr const char* kUseBomb = "useBomb";
inline constexpr const char* kGameModel = "gameModel";
inline constexpr const char* kNickname = "nickname";
inline constexpr const char* kUserId = "userid-game";
inline constexpr const char* kRewardLimit = "Rewardlimit-game";
inline constexpr const char* kInterstitialLimit = "Interstitialadslimit-game";
inline constexpr const char* kRewardShown = "Rewardads-show";
inline constexpr const char* kInterstitialShown = "Interstitialads-show";
inline constexpr const char* kCurrentGameLevel = "currentGameLevel";
inline constexpr const char* kGameSuspendNum = "gameSuspendNum";
inline constexpr const char* kShakeOn = "shake_on";
inline constexpr const char* kSignInDate = "signInDate";
inline constexpr const char* kCoinAmount = "coinAmount";

}  // namespace PZMGame::PreferenceKeys
