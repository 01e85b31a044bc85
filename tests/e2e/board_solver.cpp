/*
 * Turns a level's saved board into script lines that win it. WinningTaps has the level dealt,
 * reads the board back and hands it to SolveBoard, which repeats a random greedy run until one
 * clears every tile. The pairs stay in the order found, since a later pair may join only once
 * earlier ones are gone.
 */
#include "tests/e2e/board_solver.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "logic/connection_rule.h"
#include "logic/game_data_manager.h"
#include "logic/pzm_extensions.h"
#include "logic/random_source.h"

namespace e2e {

namespace {

using Rows = PZMGame::BaseBlockRows;

// Greedy: the first joinable pair in a shuffled order each step. Shuffled by
// the game's own ListRandom, not std::shuffle, whose order differs between
// standard libraries: the recorded play trace depends on these orders.
std::optional<std::vector<TilePair>> GreedyRun(Rows rows, PZMGame::ShuffleRandom& random) {
    std::vector<TilePair> order;
    for (;;) {
        std::vector<PZMGame::GridPoint> tiles;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
                if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)].blockType == PZMGame::BlockType_Fill)
                    tiles.push_back({x, y});
        if (tiles.empty()) return order;
        PZMGame::PZMExtensions::ListRandom(tiles, random);
        auto cell = [&](PZMGame::GridPoint p) -> PZMGame::BaseBlockInfo& {
            return rows[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
        };
        bool found = false;
        for (size_t i = 0; i < tiles.size() && !found; ++i)
            for (size_t j = i + 1; j < tiles.size() && !found; ++j) {
                // The name test comes first, so the connection rule is asked only about matching
                // tiles.
                if (cell(tiles[i]).animationName != cell(tiles[j]).animationName) continue;
                if (!PZMGame::CanConnect(rows, tiles[i], tiles[j])) continue;
                order.emplace_back(tiles[i], tiles[j]);
                for (auto p : {tiles[i], tiles[j]}) {
                    // Clearing both cells in this run's own copy keeps them out of the next scan.
                    cell(p).blockType = PZMGame::BlockType_None;
                    cell(p).animationName.reset();
                }
                found = true;
            }
        // A dead end: tiles remain but no pair joins, perhaps through an earlier choice, so the
        // whole run is dropped.
        if (!found) return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<TilePair>> SolveBoard(const PZMGame::MapInfo& board) {
    // The fixed seed gives equal boards equal answers; sharing one generator across attempts lets
    // each shuffle differently.
    PZMGame::ShuffleRandom random(12345);
    for (int attempt = 0; attempt < 500; ++attempt)
        if (auto order = GreedyRun(board.m_blockBaseInfoList, random)) return order;
    return std::nullopt;
}

std::string WinningTaps(int level) {
    std::optional<std::vector<TilePair>> order;
    for (int attempt = 0; attempt < 50 && !order; ++attempt) {
        PZMGame::GameDataManager::PreloadGameMap(level);
        const auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(level);
        if (!board) return {};
        order = SolveBoard(*board);
        // Without the saved file, the next PreloadGameMap has to deal afresh.
        if (!order) std::filesystem::remove(PZMGame::GameDataManager::MapInfoPersistencePath(level));
    }
    std::ostringstream taps;
    // Column comes before row: the pair (2,3), (5,3) becomes "tapcell 2 3", "tapcell 5 3", "wait
    // 0.45".
    for (const auto& [a, b] : order.value_or(std::vector<TilePair>{}))
        taps << "tapcell " << a.x << " " << a.y << "\ntapcell " << b.x << " " << b.y << "\nwait 0.45\n";
    return taps.str();
}

}  // namespace e2e
