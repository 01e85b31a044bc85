#include "logic/saved_board_store.h"

#include <cstddef>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/format.h"
#include "base/log.h"
#include "logic/pzm_extensions.h"
#include "logic/saved_board_codec.h"

namespace PZMGame {
namespace {
// Far above the largest board the level maps deal (a few kilobytes).
constexpr std::size_t kSavedBoardCap = 1 << 20;

void ReportUnreadable(const std::string& path, const base::FileRead& read, base::SaveAlert alert) {
    base::ReportSaveTrouble(path,
                            base::Format("saved board {0} is {1}; it is left as it is and the level is "
                                         "played from memory",
                                         path, base::DescribeRead(read)),
                            alert);
}
}  // namespace

bool IsPlayableBoard(const MapInfo& board) {
    if (board.m_blockBaseInfoList.empty() || board.colCount() == 0) return false;
    for (const auto& row : board.m_blockBaseInfoList)
        if (static_cast<int>(row.size()) != board.colCount()) return false;
    return PZMExtensions::NeedFillBlockNum(board.m_blockBaseInfoList) > 0;
}

std::string SavedBoardStore::PathOf(int gameLevels) const {
    return folder_.string() + "/mapinfo" + std::to_string(gameLevels) + ".txt";
}

SavedBoardRead SavedBoardStore::Read(int gameLevels) const {
    if (auto held = held_.find(gameLevels); held != held_.end()) return {SavedBoardState::Board, held->second};
    const std::string path = PathOf(gameLevels);
    const base::FileRead read = base::ReadWholeFile(path, kSavedBoardCap);
    switch (read.outcome) {
        case base::ReadOutcome::Absent: return {};
        case base::ReadOutcome::Unreadable:
            ReportUnreadable(path, read, base::SaveAlert::Once);
            return {SavedBoardState::Unreadable, std::nullopt};
        case base::ReadOutcome::TooLarge:
            base::DebugLog(base::Format("saved board {0} is {1}", path, base::DescribeRead(read)));
            return {SavedBoardState::Undecodable, std::nullopt};
        case base::ReadOutcome::Whole: break;
    }
    std::optional<MapInfo> board = DecodeMapInfo(read.bytes);
    if (!board) {
        base::DebugLog(base::Format("saved board {0} could not be decoded", path));
        return {SavedBoardState::Undecodable, std::nullopt};
    }
    if (board->gameLevels != gameLevels) {
        // Trusting it would show another level's stars here, and a win would
        // write over that level's file.
        base::DebugLog(base::Format("saved board {0} holds level {1}", path, board->gameLevels));
        return {SavedBoardState::Undecodable, std::nullopt};
    }
    if (!IsPlayableBoard(*board)) return {SavedBoardState::Unplayable, std::move(board)};
    return {SavedBoardState::Board, std::move(board)};
}

bool SavedBoardStore::Store(const MapInfo& board, base::SaveAlert alert) {
    const std::string path = PathOf(board.gameLevels);
    held_.erase(board.gameLevels);
    // An unreadable file may hold another win: never write over it.
    if (const base::FileRead current = base::ReadWholeFile(path, kSavedBoardCap);
        current.outcome == base::ReadOutcome::Unreadable) {
        Hold(board);
        ReportUnreadable(path, current, alert);
        return false;
    }
    if (const base::WriteResult written = base::ReplaceFileAtomically(path, EncodeMapInfo(board)); !written) {
        Hold(board);
        base::ReportSaveTrouble(path, written.problem + "; the board is kept in memory until it can be", alert);
        return false;
    }
    base::ReportSaveRecovered(path);
    return true;
}

void SavedBoardStore::StoreHeldBoards() {
    // A copy: storing a board takes it out of held_.
    const std::map<int, MapInfo> waiting = held_;
    for (const auto& [level, board] : waiting) {
        if (board.starObtained == 0) {
            held_.erase(level);
            const SavedBoardRead onDisk = Read(level);
            // The file's deal and stars win.
            if (onDisk.state == SavedBoardState::Board || onDisk.state == SavedBoardState::Unplayable) continue;
            // A file still unreadable, or damaged and impossible to keep aside, waits.
            if (onDisk.state == SavedBoardState::Unreadable ||
                (onDisk.state == SavedBoardState::Undecodable && !base::KeepFileAside(PathOf(level)))) {
                Hold(board);
                continue;
            }
        }
        // Absent or damaged files, and wins, are written; unreadable ones wait.
        (void)Store(board, base::SaveAlert::Once);
    }
}

}  // namespace PZMGame
