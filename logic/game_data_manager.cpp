#include "logic/game_data_manager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/asset_reader.h"
#include "base/atomic_file.h"
#include "base/format.h"
#include "base/log.h"
#include "logic/board_layout.h"
#include "logic/clearable_deal.h"
#include "logic/deal.h"
#include "logic/game_environment.h"
#include "logic/level_map_file.h"
#include "logic/preference_keys.h"
#include "logic/saved_board_codec.h"

namespace PZMGame::GameDataManager {
namespace {
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A sum of two 32-bit counts that cannot wrap, kept at 0 and above.
std::int32_t ClampedSum(std::int64_t stored, std::int64_t change) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored + change, 0, std::numeric_limits<std::int32_t>::max()));
}

std::optional<LevelCells> ReadLevelMap(int gameLevels) {
    const CameraView& view = CurrentCameraView();
    const std::string relative =
        LevelMapRelativePath(DeviceClassPrefix(view.screenWidth, view.screenHeight), gameLevels);
    const auto bytes = base::ReadAssetBytes(CurrentDataFolders().streamingAssets / relative);
    if (!bytes) {
        base::DebugLog(base::Format("level map {0} could not be read", relative));
        return std::nullopt;
    }
    return ParseLevelMap(*bytes, relative);
}
}  // namespace

std::string MapInfoPersistencePath(int gameLevels) {
    return CurrentDataFolders().persistentData.string() + "/mapinfo" + std::to_string(gameLevels) + ".txt";
}

std::optional<MapInfo> BaseMapInfoByLevels(int gameLevels) {
    const std::string path = MapInfoPersistencePath(gameLevels);
    if (!FileExists(path)) return std::nullopt;
    const auto bytes = base::ReadFileBytes(path);
    auto mapInfo = bytes ? DecodeMapInfo(*bytes) : std::nullopt;
    if (!mapInfo) base::DebugLog(base::Format("saved board {0} could not be decoded", path));
    return mapInfo;
}

bool UpdateMapInfo(const MapInfo& mapInfo) {
    return base::ReplaceFileAtomically(MapInfoPersistencePath(mapInfo.gameLevels), EncodeMapInfo(mapInfo));
}

void PreloadGameMap(int gameLevels) {
    const std::string path = MapInfoPersistencePath(gameLevels);
    if (FileExists(path)) {
        if (BaseMapInfoByLevels(gameLevels)) return;
        auto aside = base::KeepFileAside(path);
        if (!aside) return;  // never deal over a file that could not be kept
        base::DebugLog(
            base::Format("saved board kept as {0}; dealing level {1} again", aside->string(), gameLevels));
    }
    const auto cells = ReadLevelMap(gameLevels);
    if (!cells) return;
    ChosenDeal chosen = DealClearable([&] { return DealMapInfo(gameLevels, *cells); });
    if (!chosen.cleared)
        base::DebugLog(base::Format("level {0}: none of {1} deals could be cleared without props; kept the closest",
                                    gameLevels, chosen.deals));
    UpdateMapInfo(chosen.board);
}

float BlockWidth(int blockNum) {
    return PZMGame::BlockWidth(CurrentCameraView(), blockNum);
}

float MarginLeft() {
    return PZMGame::MarginLeft();
}

Rect BlockRectByRowCol(GridPoint rector2Int, const MapInfo& mapInfo, float begY) {
    return PZMGame::BlockRectByRowCol(CurrentCameraView(), rector2Int, mapInfo, begY);
}

BlockRows BlockInfoListByBaseInfo(const MapInfo& mapInfo, float marginLeft, float marginTop,
                                  float marginBottom) {
    return PZMGame::BlockInfoListByBaseInfo(CurrentCameraView(), mapInfo, marginLeft, marginTop,
                                            marginBottom);
}

void updateToolsAvailableNumber(std::string_view key, int number) {
    auto& prefs = PlayerPrefs();
    const std::int32_t value = ClampedSum(prefs.GetInt(key), number);
    base::DebugLog(base::Format("set key:{0} value:{1} number:{2}", key, value, number));
    prefs.SetInt(key, value);
}

std::int32_t coinAmount() {
    return PlayerPrefs().GetInt(PreferenceKeys::kCoinAmount, 0);
}

void updateCoinAmount(int coinAmountChange) {
    PlayerPrefs().SetInt(PreferenceKeys::kCoinAmount, ClampedSum(coinAmount(), coinAmountChange));
}

std::string LocalDateText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool canCheckIn(std::time_t now) {
    const std::string last = PlayerPrefs().GetString(PreferenceKeys::kSignInDate);
    return last.empty() || last != LocalDateText(now);
}

bool canCheckIn() {
    return canCheckIn(std::time(nullptr));
}

void CheckIn(std::time_t now) {
    PlayerPrefs().SetString(PreferenceKeys::kSignInDate, LocalDateText(now));
}

void CheckIn() {
    CheckIn(std::time(nullptr));
}

}  // namespace PZMGame::GameDataManager
