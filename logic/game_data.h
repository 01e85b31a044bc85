#pragma once
// GameData: prop counts, the player's identity from the server, the first-run
// values, the ad limits and the pacing rule, and the wire clock.

#include <cstdint>
#include <string>
#include <string_view>

#include "logic/board.h"

namespace PZMGame::GameData {

// The application's id, sent with every server request.
inline constexpr const char* appid = "2";

// Writes each first-run value whose key is absent; present keys keep theirs.
void InitGameData();

int RefreshMapNum();
int AutoConnectNum();
int UseBombNum();
void UpdateRefreshMapNum(int num);
void UpdateAutoConnectNum(int num);
void UpdateUseBombNum(int num);
// Changes the count of the prop `prop` names; GamePropNone changes nothing.
void UpdatePropNum(GamePropStatus prop, int num);

std::string NickName();
void UpdateNickName(std::string_view nickname);
std::string UserId();
void UpdateUserId(std::string_view userId);

// The least seconds between two ads of a kind, as the server sent them. A limit
// that is absent or not a decimal number reads as 0: no local pacing, the
// server's own answer still decides.
int Rewardlimit();
void UpdateRewardlimit(std::string_view limit);
int Interstitialadslimit();
void UpdateInterstitialadslimit(std::string_view limit);

// The pacing rule: true unless the last ad of the kind the server allowed lies
// less than the limit away from nowMillis, either way (a clock set back counts
// as a recent ad). A stored time that is not a number counts as none.
bool CanShowRewardAds(std::int64_t nowMillis);
bool CanShowRewardAds();
bool CanShowInterstitailAds(std::int64_t nowMillis);
bool CanShowInterstitailAds();

// Milliseconds since 1970-01-01 UTC, rounded to the nearest millisecond.
std::int64_t Timestamp();

}  // namespace PZMGame::GameData
