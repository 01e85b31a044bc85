#pragma once
// The saved boards of one persistent-data folder, with the boards the game
// holds in memory because they could not be stored yet.
//
// A level's file is in one of five states: absent (never opened), a board
// (decodes, is for this level, can be played), unplayable (decodes and is
// for this level, so its result counts, but has no tile or ragged rows),
// undecodable (damaged, too large, or for another level) or unreadable (left
// exactly where it is: it may hold stars). Unplayable and undecodable files
// are kept aside and the level dealt again when it is next played. A board that
// cannot be stored, because its file is unreadable or the write fails, is
// held in memory and read from there; later writes try to store it again.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "base/save_trouble.h"
#include "logic/board.h"

namespace PZMGame {

// A board the play can run on: at least one row, every row as long as row 0,
// and at least one tile (an empty board could neither be won nor timed).
bool IsPlayableBoard(const MapInfo& board);

enum class SavedBoardState { Absent, Board, Unplayable, Undecodable, Unreadable };

struct SavedBoardRead {
    SavedBoardState state = SavedBoardState::Absent;
    // The board, also when unplayable.
    std::optional<MapInfo> board;
};

class SavedBoardStore {
public:
    explicit SavedBoardStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The folder + "/mapinfo" + level + ".txt".
    std::string PathOf(int gameLevels) const;

    // The board held in memory for the level, else its file's. An unreadable
    // file is reported (logged once, the player alerted once a run).
    [[nodiscard]] SavedBoardRead Read(int gameLevels) const;

    // Writes the board's file; false when it is held in memory instead (logged
    // once, the player alerted as `alert` says).
    [[nodiscard]] bool Store(const MapInfo& board, base::SaveAlert alert);

    // Holds a board that must not be written now (its file is unreadable).
    void Hold(const MapInfo& board) { held_[board.gameLevels] = board; }

    // Tries again to store every board held in memory. A held board that was
    // never won yields to a file that has become readable.
    void StoreHeldBoards();

private:
    std::filesystem::path folder_;
    std::map<int, MapInfo> held_;
};

}  // namespace PZMGame
