/*
 * Lints the text of one map file for one device class and returns the problems as readable
 * sentences, an empty list meaning none were found. The raw characters are checked first, then the
 * game's own reader parses the text, and only a parsed board goes on to the tile count and screen
 * checks. The steps append to one shared list, so a single call can report several problems.
 */
#include "tools/levels/map_file_check.h"

#include <algorithm>

#include "base/format.h"
#include "logic/level_map_file.h"
#include "tools/levels/board_placement.h"

namespace PZMTools {
namespace {
// The level plan has its own constant of the same value as its lowest tile count; raising only
// this one could make the lint reject maps the tuner accepts.
constexpr int kMinTiles = 8;

// Lines of "0"/"1" cells joined by commas, each ended by one LF.
void CheckSpelling(std::string_view text, std::vector<std::string>& problems) {
    // Must come first, since back() and front() below are undefined on empty text.
    if (text.empty()) {
        problems.push_back("the file is empty");
        return;
    }
    if (text.find('\r') != std::string_view::npos) problems.push_back("a line ends with CR; use LF only");
    if (text.back() != '\n') problems.push_back("the last line has no LF");
    if (text.find("\n\n") != std::string_view::npos || text.front() == '\n')
        problems.push_back("the file holds an empty line");
    std::size_t line = 1;
    // Cells and commas must alternate. In "1,0" the flag goes false, true, false, so the LF is
    // accepted; in "1," it is still true at the LF, and in "10" the second digit arrives while it
    // is false.
    bool cellExpected = true;
    for (char c : text) {
        if (c == '\n') {
            if (cellExpected) {
                problems.push_back(base::Format("line {0} ends without a cell", line));
                return;
            }
            ++line;
            cellExpected = true;
            continue;
        }
        const bool isCell = c == '0' || c == '1';
        // The second half catches a character such as ";" after a cell, where the flag alone would
        // accept it as a separator.
        if (isCell != cellExpected || (!isCell && c != ',')) {
            problems.push_back(
                base::Format("line {0}: cells must be single \"0\" or \"1\" between commas", line));
            // Stops at the first bad character, as the alternation is lost from there on.
            return;
        }
        cellExpected = !isCell;
    }
}

// The game centres by the tallest column and the widest row, so a lopsided
// drawing can land partly under a bar or off the side of the screen.
void CheckPlacement(const DeviceClass& deviceClass, const PZMGame::LevelCells& cells,
                    std::vector<std::string>& problems) {
    const TileReach reach = TileReachOf(deviceClass, cells);
    if (TilesInSight(reach)) return;
    const struct {
        float by;
        const char* where;
    } edges[] = {{reach.pastTop, "into the top bar"},
                 {reach.pastBottom, "into the bottom bar"},
                 {reach.pastLeft, "past the left side"},
                 {reach.pastRight, "past the right side"}};
    // A lopsided board can pass several edges, and each one beyond the slack gets its own message.
    for (const auto& edge : edges)
        if (edge.by > kPlacementSlack)
            problems.push_back(
                base::Format("as the game lays the board out, tiles reach {0} world units {1} "
                             "of the {2} screen",
                             edge.by, edge.where, deviceClass.folder));
}

void CheckBoard(const PZMGame::LevelCells& cells, const DeviceClass& deviceClass,
                std::vector<std::string>& problems) {
    int tiles = 0;
    for (const auto& row : cells)
        tiles += static_cast<int>(std::count(row.begin(), row.end(), PZMGame::BlockType_Fill));
    if (tiles < kMinTiles)
        problems.push_back(base::Format("{0} tiles, at least {1} needed", tiles, kMinTiles));
    if (tiles % 2 != 0) problems.push_back(base::Format("{0} tiles: animals are dealt in pairs", tiles));
    // Relies on at least one row, which holds because MapFileProblems returns early when the
    // reader rejects the text.
    const int cols = static_cast<int>(cells[0].size());
    const int rows = static_cast<int>(cells.size());
    // Placement is examined only for a board whose grid fits, so an oversized one gets the size
    // message alone.
    if (!FitsScreen(deviceClass, cols, rows))
        problems.push_back(
            base::Format("a {0} x {1} board does not fit the {2} screen", cols, rows, deviceClass.folder));
    else
        CheckPlacement(deviceClass, cells, problems);
}
}  // namespace

std::vector<std::string> MapFileProblems(std::string_view text, const DeviceClass& deviceClass) {
    std::vector<std::string> problems;
    CheckSpelling(text, problems);
    // Runs even after spelling problems, so one pass can also report what is wrong with the board.
    const auto cells = PZMGame::ParseLevelMap(text, "under lint");
    if (!cells) {
        problems.push_back("the game's reader rejects the file (no line, or lines of different lengths)");
        return problems;
    }
    CheckBoard(*cells, deviceClass, problems);
    return problems;
}

}  // namespace PZMTools
