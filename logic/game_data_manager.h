#pragma once
// GameDataManager: the level boards (dealing on first need, saved board files),
// the board layout for the current camera, and the player-data operations over
// the preferences (prop counts clamped at 0, coins, the daily check-in).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "logic/board.h"

namespace PZMGame::GameDataManager {

// Saved boards.

// The persistent-data folder + "/mapinfo" + level + ".txt".
std::string MapInfoPersistencePath(int gameLevels);

// The level's saved board (or the one held in memory when it could not be
// stored), or none when the file is missing, cannot be decoded or is for
// another level (logged), or cannot be read (logged once; the file is left
// alone). A board that cannot be played still gives the level's result.
[[nodiscard]] std::optional<MapInfo> BaseMapInfoByLevels(int gameLevels);

// Replaces the saved board of mapInfo.gameLevels atomically after a win.
// False when it could not be stored: the old file is intact, the board is
// held in memory and stored by a later write, the player is told.
[[nodiscard]] bool UpdateMapInfo(const MapInfo& mapInfo);

// Deals the level from its map file and saves it, unless it has a saved board.
// A saved board that exists but cannot be used would block its level for
// ever, so it is moved aside (renamed, not deleted) and the level dealt again,
// keeping the result it recorded for this level. An unreadable one is left
// alone and the level dealt in memory; so is a deal the disk has no room for.
// When the map file is missing or unusable nothing is dealt (logged), and the
// next call tries again.
void PreloadGameMap(int gameLevels);

// Layout for the current camera view.
float BlockWidth(int blockNum);
float MarginLeft();
Rect BlockRectByRowCol(GridPoint rector2Int, const MapInfo& mapInfo, float begY);
BlockRows BlockInfoListByBaseInfo(const MapInfo& mapInfo, float marginLeft, float marginTop,
                                  float marginBottom);

// Player data.

// Adds number to the count under key, never going below 0, and logs it.
void updateToolsAvailableNumber(std::string_view key, int number);

std::int32_t coinAmount();
void updateCoinAmount(int coinAmount);

// The local calendar date of a moment as "yyyy-MM-dd".
std::string LocalDateText(std::time_t moment);

// Check-in compares date texts: at most once per local calendar day.
bool canCheckIn(std::time_t now);
bool canCheckIn();
void CheckIn(std::time_t now);
void CheckIn();

}  // namespace PZMGame::GameDataManager
