#include "logic/clearable_deal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/log.h"
#include "logic/deal.h"
#include "logic/game_data_manager.h"
#include "tests/logic/data_folder_fixture.h"

namespace PZMGame {
namespace {

// Boards told apart by their level number, judged by a script of outcomes.
struct ScriptedDeals {
    std::vector<SolveOutcome> outcomes;
    int dealt = 0;
    Dealer dealer() {
        return [this] {
            MapInfo board;
            board.gameLevels = ++dealt;
            return board;
        };
    }
    DealJudge judge() {
        return [this](const MapInfo& board) { return outcomes.at(static_cast<size_t>(board.gameLevels - 1)); };
    }
};

SolveOutcome Cleared() { return {true, false, 1, 0}; }
SolveOutcome Stuck(int left) { return {false, false, 1, left}; }

TEST(DealClearable, KeepsTheFirstClearingDealElseTheClosestWithinTheBound) {
    const struct {
        std::vector<SolveOutcome> outcomes;
        int maxDeals;
        int keptDeal;
        int deals;
        bool cleared;
    } cases[] = {
        {{Cleared()}, 10, 1, 1, true},
        {{Stuck(4), Stuck(2), Cleared(), Stuck(0)}, 10, 3, 3, true},
        {{Stuck(6), Stuck(2), Stuck(4), Stuck(2)}, 4, 2, 4, false},  // the earliest of the closest
        {{Stuck(6), Stuck(2), Cleared()}, 2, 2, 2, false},           // the bound holds
        {{Stuck(6)}, 0, 1, 1, false},                                // one deal at the very least
    };
    for (const auto& c : cases) {
        ScriptedDeals deals{c.outcomes};
        const ChosenDeal chosen = DealClearable(deals.dealer(), deals.judge(), c.maxDeals);
        EXPECT_EQ(chosen.board.gameLevels, c.keptDeal);
        EXPECT_EQ(chosen.deals, c.deals);
        EXPECT_EQ(deals.dealt, c.deals);
        EXPECT_EQ(chosen.cleared, c.cleared);
    }
}

// Judging a deal is no play action: the cells the solver reads stay out of
// the player's log, however many deals and boards it tries.
TEST(DealClearable, JudgesDealsWithoutTheRulesTrace) {
    const LevelCells cells(6, std::vector<BlockType>(8, BlockType_Fill));
    ShuffleRandom random(11);
    base::ScopedLogCapture log;
    const ChosenDeal chosen = DealClearable([&] { return DealMapInfo(1, cells, random); });
    EXPECT_GE(chosen.deals, 1);
    EXPECT_FALSE(log.Contains("x-->"));
}

// The shipped level whose deals are least often clearable (about one in six
// cannot be cleared): every board the level map deals and keeps can be.
TEST(PreloadGameMap, KeepsOnlyBoardsThatCanBeClearedWithoutProps) {
    base::testing::TempFolder data;
    SetDataFolders({PZM_ASSETS_DIR, data.path()});
    SetCameraView({5, 1536, 2048});
    constexpr int kLevel = 58;
    for (int run = 0; run < 40; ++run) {
        std::filesystem::remove(GameDataManager::MapInfoPersistencePath(kLevel));
        GameDataManager::PreloadGameMap(kLevel);
        const auto board = GameDataManager::BaseMapInfoByLevels(kLevel);
        ASSERT_TRUE(board);
        EXPECT_TRUE(SolveDeal(*board, 200000).cleared) << "run " << run;
    }
    SetDataFolders({".", "."});
}

}  // namespace
}  // namespace PZMGame
