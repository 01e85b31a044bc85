#include "logic/deal_solver.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "logic/connection_rule.h"
#include "logic/filled_grid.h"

namespace PZMGame {
namespace {

// The tiles still on the board, grouped by animal. Whether a tile is still
// there is read from the grid; a group drops its points as they go.
struct Board {
    FilledGrid grid;
    std::vector<std::vector<GridPoint>> animals;
};

// Judging a deal is no play action: the rule runs without its trace, which
// would otherwise write every cell the search reads into the player's log.
bool Joinable(const FilledGrid& grid, GridPoint a, GridPoint b) {
    return CanConnect(grid, a, b, NoTrace{});
}

// Empties two cells (a move) or fills them again (its undoing).
void SetPair(FilledGrid& grid, GridPoint a, GridPoint b, BlockType type) {
    grid.set(a.x, a.y, type);
    grid.set(b.x, b.y, type);
}

void RemovePair(Board& board, std::size_t animal, std::size_t i, std::size_t j) {
    auto& tiles = board.animals[animal];
    SetPair(board.grid, tiles[i], tiles[j], BlockType_None);
    tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(j));  // j > i
    tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
}

// Clears all of `tiles` by their own moves if some order allows it, leaving
// the grid emptied; otherwise leaves the grid as it was.
bool ClearAlone(FilledGrid& grid, std::vector<GridPoint> tiles) {
    if (tiles.empty()) return true;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            if (!Joinable(grid, tiles[i], tiles[j])) continue;
            SetPair(grid, tiles[i], tiles[j], BlockType_None);
            std::vector<GridPoint> rest;
            for (std::size_t k = 0; k < tiles.size(); ++k)
                if (k != i && k != j) rest.push_back(tiles[k]);
            if (ClearAlone(grid, rest)) return true;
            SetPair(grid, tiles[i], tiles[j], BlockType_Fill);
        }
    return false;
}

// Makes every move that no solution can regret, until none is left.
void MakeSafeMoves(Board& board) {
    for (bool progress = true; progress;) {
        progress = false;
        for (auto& tiles : board.animals) {
            if (tiles.empty()) continue;
            if (ClearAlone(board.grid, tiles)) {
                tiles.clear();
                progress = true;
            }
        }
    }
}

int TilesLeft(const Board& board) {
    size_t left = 0;
    for (const auto& tiles : board.animals) left += tiles.size();
    return static_cast<int>(left);
}

std::string Key(const FilledGrid& grid) {
    std::string key(static_cast<std::size_t>(grid.colCount() * grid.rowCount() + 7) / 8, '\0');
    std::size_t bit = 0;
    for (int y = 0; y < grid.rowCount(); ++y)
        for (int x = 0; x < grid.colCount(); ++x, ++bit)
            if (grid.blockTypeAt(x, y) == BlockType_Fill)
                key[bit / 8] = static_cast<char>(key[bit / 8] | (1 << (bit % 8)));
    return key;
}

class Search {
public:
    explicit Search(std::int64_t budget) : budget_(budget) {}

    bool Clears(Board board) {
        MakeSafeMoves(board);
        const int left = TilesLeft(board);
        outcome_.leastTilesLeft = std::min(outcome_.leastTilesLeft, left);
        if (left == 0) return true;
        if (outcome_.nodes >= budget_) {
            outcome_.budgetExhausted = true;
            return false;
        }
        ++outcome_.nodes;
        std::string key = Key(board.grid);
        if (deadEnds_.contains(key)) return false;
        for (std::size_t animal = 0; animal < board.animals.size(); ++animal) {
            const auto& tiles = board.animals[animal];
            if (tiles.size() < 4) continue;
            for (std::size_t i = 0; i < tiles.size(); ++i)
                for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                    if (!Joinable(board.grid, tiles[i], tiles[j])) continue;
                    Board next = board;
                    RemovePair(next, animal, i, j);
                    if (Clears(std::move(next))) return true;
                    if (outcome_.budgetExhausted) return false;
                }
        }
        deadEnds_.insert(std::move(key));
        return false;
    }

    SolveOutcome outcome_;

private:
    std::int64_t budget_;
    std::unordered_set<std::string> deadEnds_;
};

Board BoardOf(const MapInfo& dealt) {
    Board board{FilledGrid::FromRows(dealt.m_blockBaseInfoList), {}};
    std::vector<std::string> names;
    for (const auto& row : dealt.m_blockBaseInfoList)
        for (const auto& cell : row) {
            if (cell.blockType != BlockType_Fill) continue;
            const std::string& name = cell.animationName.value_or(std::string());
            std::size_t animal = 0;
            while (animal < names.size() && names[animal] != name) ++animal;
            if (animal == names.size()) {
                names.push_back(name);
                board.animals.emplace_back();
            }
            board.animals[animal].push_back(GridPoint{cell.colIndex, cell.rowIndex});
        }
    return board;
}
}  // namespace

SolveOutcome SolveDeal(const MapInfo& dealt, std::int64_t nodeBudget) {
    Search search(nodeBudget);
    Board board = BoardOf(dealt);
    search.outcome_.leastTilesLeft = TilesLeft(board);
    search.outcome_.cleared = search.Clears(std::move(board));
    return search.outcome_;
}

}  // namespace PZMGame
