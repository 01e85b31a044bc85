/*
 * Deals, saves and reads level boards, passes layout questions on with the current camera view,
 * and keeps counts, coins and the check-in date in the player preferences. A level without a saved
 * board goes from its map file through the parser and the dealer into the saved-board store; a
 * playable saved board ends that path early. No state is kept here: each call asks the
 * process-wide environment for what it needs, so folders and camera must be set before the first
 * deal.
 */
#include "logic/game_data_manager.h"

#include <algorithm>
#include <limits>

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
#include "logic/saved_board_store.h"

namespace PZMGame::GameDataManager {
namespace {
// Far above the largest shipped level map (a few hundred bytes).
constexpr std::size_t kLevelMapCap = 1 << 20;

// A sum of two 32-bit counts that cannot wrap, kept at 0 and above.
std::int32_t ClampedSum(std::int64_t stored, std::int64_t change) {
    // The sum is formed in 64 bits before it is clamped: 2 with a change of -5 gives 0, and
    // 2147483647 plus 1 stays 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(stored + change, 0, std::numeric_limits<std::int32_t>::max()));
}

std::optional<LevelCells> ReadLevelMap(int gameLevels) {
    const CameraView& view = CurrentCameraView();
    const std::string relative =
        LevelMapRelativePath(DeviceClassPrefix(view.screenWidth, view.screenHeight), gameLevels);
    const base::FileRead map = base::ReadAssetFile(CurrentDataFolders().streamingAssets / relative, kLevelMapCap);
    if (!map.whole()) {
        base::DebugLog(base::Format("level map {0} could not be read: {1}", relative, base::DescribeRead(map)));
        return std::nullopt;
    }
    return ParseLevelMap(map.bytes, relative);
}
}  // namespace

std::string MapInfoPersistencePath(int gameLevels) {
    return SavedBoards().PathOf(gameLevels);
}

std::optional<MapInfo> BaseMapInfoByLevels(int gameLevels) {
    SavedBoardRead read = SavedBoards().Read(gameLevels);
    // An Unplayable board passes too, because callers still want its score and stars; every other
    // state yields none.
    if (read.state != SavedBoardState::Board && read.state != SavedBoardState::Unplayable) return std::nullopt;
    return std::move(read.board);
}

bool UpdateMapInfo(const MapInfo& mapInfo) {
    SavedBoardStore& boards = SavedBoards();
    // Boards held since an earlier failed write get their retry first, then the new one is stored.
    boards.StoreHeldBoards();
    return boards.Store(mapInfo, base::SaveAlert::Always);
}

void PreloadGameMap(int gameLevels) {
    SavedBoardStore& boards = SavedBoards();
    boards.StoreHeldBoards();
    const SavedBoardRead saved = boards.Read(gameLevels);
    if (saved.state == SavedBoardState::Board) return;
    // Only these two states move the file. An Unreadable one stays in place and is handled after
    // the deal, since its content may still be good.
    if (saved.state == SavedBoardState::Unplayable || saved.state == SavedBoardState::Undecodable) {
        auto aside = base::KeepFileAside(boards.PathOf(gameLevels));
        if (!aside) return;  // never deal over a file that could not be kept
        base::DebugLog(
            base::Format("saved board kept as {0}; dealing level {1} again", aside->string(), gameLevels));
    }
    const auto cells = ReadLevelMap(gameLevels);
    if (!cells) return;
    // The map is parsed once and the lambda deals from the same cells on every call, so further
    // attempts cost no file access.
    ChosenDeal chosen = DealClearable([&] { return DealMapInfo(gameLevels, *cells); });
    if (!chosen.cleared)
        base::DebugLog(base::Format("level {0}: none of {1} deals could be cleared without props; kept the closest",
                                    gameLevels, chosen.deals));
    MapInfo& dealt = chosen.board;
    // A board without tiles still carries the level's result.
    if (saved.state == SavedBoardState::Unplayable) {
        dealt.scoreObtained = saved.board->scoreObtained;
        dealt.starObtained = saved.board->starObtained;
    }
    if (saved.state == SavedBoardState::Unreadable) {
        boards.Hold(dealt);  // played from memory; the file is left alone
        return;
    }
    (void)boards.Store(dealt, base::SaveAlert::Once);
}

float BlockWidth(int blockNum) {
    return PZMGame::BlockWidth(CurrentCameraView(), blockNum);
}

float MarginLeft() {
    // The qualifier matters: inside this namespace a bare MarginLeft() would find this very
    // function and recurse without end.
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
    // The argument is a change, not a new balance: 30 coins with -50 become 0, and the caller is
    // not told of the excess.
    PlayerPrefs().SetInt(PreferenceKeys::kCoinAmount, ClampedSum(coinAmount(), coinAmountChange));
}

std::string LocalDateText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    // Ten characters and the terminator fit for four-digit years, with room to spare.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool canCheckIn(std::time_t now) {
    const std::string last = PlayerPrefs().GetString(PreferenceKeys::kSignInDate);
    // Texts are tested for equality, so the border is local midnight and not 24 hours: a check-in
    // at 23:59 can be followed by one at 00:01.
    return last.empty() || last != LocalDateText(now);
}

bool canCheckIn() {
    return canCheckIn(std::time(nullptr));
}

void CheckIn(std::time_t now) {
    // Does not ask canCheckIn itself; it simply overwrites the stored date.
    PlayerPrefs().SetString(PreferenceKeys::kSignInDate, LocalDateText(now));
}

void CheckIn() {
    CheckIn(std::time(nullptr));
}

}  // namespace PZMGame::GameDataManager
