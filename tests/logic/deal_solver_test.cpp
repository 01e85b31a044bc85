// The solver that judges every deal when a level first opens, and behind the
// level table: its verdicts against hand-made boards and against a plain
// exhaustive search on deals made by the game's own dealing.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "logic/connection_rule.h"
#include "logic/deal.h"
#include "logic/filled_grid.h"
#include "logic/deal_solver.h"
#include "logic/random_source.h"

namespace {
using namespace PZMGame;

// A dealt board from rows of letters, one letter per animal, '.' for empty.
MapInfo BoardFromRows(const std::vector<std::string>& rows) {
    MapInfo board;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        auto& row = board.m_blockBaseInfoList.emplace_back();
        for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
            const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            BaseBlockInfo cell{letter == '.' ? BlockType_None : BlockType_Fill, std::nullopt, y, x};
            if (letter != '.') cell.animationName = std::string(1, letter);
            row.push_back(cell);
        }
    }
    return board;
}

// Tries every joinable pair in every order, remembering dead boards: slow, but
// plainly right, for boards of a few tiles.
class ExhaustiveSearch {
public:
    explicit ExhaustiveSearch(const MapInfo& board)
        : grid_(FilledGrid::FromRows(board.m_blockBaseInfoList)), cols_(board.colCount()) {
        for (const auto& row : board.m_blockBaseInfoList)
            for (const auto& cell : row) animals_.push_back(cell.animationName.value_or(""));
    }

    bool Clears() {
        if (std::all_of(animals_.begin(), animals_.end(), [](const std::string& a) { return a.empty(); }))
            return true;
        if (dead_.contains(animals_)) return false;
        for (std::size_t i = 0; i < animals_.size(); ++i)
            for (std::size_t j = i + 1; j < animals_.size(); ++j) {
                if (animals_[i].empty() || animals_[i] != animals_[j]) continue;
                if (!CanConnect(grid_, Point(i), Point(j))) continue;
                const std::string animal = animals_[i];
                Remove(i, j, "", BlockType_None);
                const bool cleared = Clears();
                Remove(i, j, animal, BlockType_Fill);
                if (cleared) return true;
            }
        dead_.insert(animals_);
        return false;
    }

private:
    GridPoint Point(std::size_t i) const {
        return {static_cast<int>(i) % cols_, static_cast<int>(i) / cols_};
    }
    void Remove(std::size_t i, std::size_t j, const std::string& animal, BlockType type) {
        animals_[i] = animals_[j] = animal;
        grid_.set(Point(i).x, Point(i).y, type);
        grid_.set(Point(j).x, Point(j).y, type);
    }

    FilledGrid grid_;
    int cols_;
    std::vector<std::string> animals_;
    std::set<std::vector<std::string>> dead_;
};

TEST(SolveDeal, HandMadeBoards) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool clears;
    };
    const Case cases[] = {
        {"neighbours in pairs", {"AABB", "CCDD"}, true},
        {"two crossed pairs wall each other in", {"AB", "BA"}, false},
        {"a pinwheel round an empty middle", {"ABC", "D.A", "BCD"}, false},
        // Taking the first joinable pair in reading order strands the rest;
        // another choice of partners clears the board.
        {"the choice of partners matters", {".ABCA", ".BABC", "..BA."}, true},
        {"a pair joined around the outside", {"ABBA", "CDDC"}, true},
    };
    for (const Case& c : cases) {
        const MapInfo board = BoardFromRows(c.rows);
        const PZMGame::SolveOutcome outcome = PZMGame::SolveDeal(board);
        EXPECT_EQ(outcome.cleared, c.clears) << c.what;
        EXPECT_FALSE(outcome.budgetExhausted) << c.what;
        EXPECT_EQ(ExhaustiveSearch(board).Clears(), c.clears) << c.what << " (exhaustive search)";
    }
}

TEST(SolveDeal, AgreesWithExhaustiveSearchOnTheGamesDeals) {
    const std::vector<std::vector<std::string>> masks{
        {"111", "101", "111"},
        {"1111", "1111", "1111", "1111"},
        {"11111", "11011", "11111"},
        {"0110", "1111", "1111", "0110"},
    };
    int cleared = 0, stuck = 0;
    for (std::size_t m = 0; m < masks.size(); ++m) {
        LevelCells cells;
        for (const std::string& row : masks[m]) {
            auto& line = cells.emplace_back();
            for (const char c : row) line.push_back(c == '1' ? BlockType_Fill : BlockType_None);
        }
        for (int deal = 0; deal < 400; ++deal) {
            ShuffleRandom random(m * 1000 + static_cast<std::size_t>(deal));
            const MapInfo board = DealMapInfo(1, cells, random);
            const bool expected = ExhaustiveSearch(board).Clears();
            ASSERT_EQ(PZMGame::SolveDeal(board).cleared, expected) << "mask " << m << " deal " << deal;
            (expected ? cleared : stuck) += 1;
        }
    }
    // Both verdicts occur, so the agreement means something.
    EXPECT_GT(cleared, 0);
    EXPECT_GT(stuck, 0);
}

}  // namespace
