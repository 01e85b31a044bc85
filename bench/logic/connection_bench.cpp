// The connection rule against a plain breadth-first search with turn counting,
// on pairs of a dealt board and on whole-board scans for a joinable pair (the
// automatic match: every pair in row order) over boards that have none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "bench/logic/bfs_path_search.h"
#include "bench/logic/largest_level.h"
#include "logic/board_layout.h"
#include "logic/connection_rule.h"
#include "logic/deal.h"
#include "logic/filled_grid.h"
#include "logic/level_map_file.h"
#include "logic/pzm_extensions.h"

namespace PZMGame {
namespace {

// A full block of cols x rows tiles.
LevelCells FullBlock(int cols, int rows) {
    // The outer vector holds the rows and the inner ones the columns, so the arguments come in the
    // reverse of the nesting: FullBlock(11, 10) gives 10 rows of 11 cells, 110 tiles.
    return LevelCells(rows, std::vector<BlockType>(cols, BlockType_Fill));
}

BlockRows LiveBoard(const MapInfo& map) {
    return BlockInfoListByBaseInfo(CameraView{}, map, 0, 3.3f, -3.3f);
}

// The pointers lead into the board's own cells, so the board must outlive the list and its rows
// must not grow or move while the list is in use. Empty cells are left out, which lets a scan
// count tiles and not cells.
std::vector<const BlockInfo*> TilesInRowOrder(const BlockRows& board) {
    std::vector<const BlockInfo*> tiles;
    for (const auto& row : board)
        for (const auto& cell : row)
            if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
    return tiles;
}

// Names the tiles so that no two tiles with one name can be joined, using as
// few names as the conflicts allow and spreading tiles evenly over them, so the
// board has as many same-animal pairs as a real deal but none that joins.
BlockRows NoJoinablePair(const LevelCells& cells) {
    // The names this deal hands out do not matter, since each filled cell is renamed below; the
    // deal is wanted for the layout and the block indices.
    MapInfo map = DealMapInfo(1, cells);
    BlockRows board = LiveBoard(map);
    // The grid can be built before the renaming because only animationName changes afterwards:
    // which cells are filled stays the same.
    const FilledGrid grid = FilledGrid::FromRows(board);
    std::vector<BlockInfo*> tiles;
    for (auto& row : board)
        for (auto& cell : row)
            if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
    // A target and not a limit: when the conflicts need more names than this, the loop below opens
    // more.
    const int kinds = AnimalKindsForTiles(static_cast<int>(tiles.size()));
    std::vector<int> nameOf(tiles.size(), -1), uses;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // A greedy colouring in row order. A name is taken for tile i when an earlier tile that
        // bears it can be connected with tile i. Later tiles need no look, as each of them makes
        // the same check against tile i in its turn. The question is put from the later tile to
        // the earlier one while the scans ask the other way round, so the result relies on the
        // rule answering alike in both directions.
        std::vector<bool> taken(uses.size(), false);
        for (std::size_t j = 0; j < i; ++j)
            if (CanConnect(grid, tiles[i]->blockIndex, tiles[j]->blockIndex))
                taken[static_cast<std::size_t>(nameOf[j])] = true;
        int chosen = -1;
        // Picks the least used of the names still free; the strict comparison keeps the lowest
        // number on a tie.
        for (int n = 0; n < static_cast<int>(uses.size()); ++n)
            if (!taken[static_cast<std::size_t>(n)] &&
                (chosen < 0 || uses[static_cast<std::size_t>(n)] < uses[static_cast<std::size_t>(chosen)]))
                chosen = n;
        // A new name is opened when no name is free, or while there are fewer than kinds and the
        // best free one is already in use. Each name gets a tile as soon as it is opened, so the
        // first kinds tiles all get names of their own: with kinds = 3, tiles 0, 1 and 2 become
        // N0, N1 and N2, and tile 3 takes the least used name it does not conflict with.
        if (chosen < 0 ||
            (static_cast<int>(uses.size()) < kinds && uses[static_cast<std::size_t>(chosen)] > 0)) {
            chosen = static_cast<int>(uses.size());
            uses.push_back(0);
        }
        nameOf[i] = chosen;
        ++uses[static_cast<std::size_t>(chosen)];
        tiles[i]->animationName = "N" + std::to_string(chosen);
    }
    return board;
}

// Stops at the first hit, so the full cost shows only on a board without one: 110 tiles then mean
// 110 * 109 / 2 = 5995 calls of joins.
template <class Joins>
bool ScanForJoinablePair(const std::vector<const BlockInfo*>& tiles, Joins joins) {
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (joins(*tiles[i], *tiles[j])) return true;
    return false;
}

struct Boards {
    // Must stay declared before largestNoPair, whose initializer reads it; members are initialized
    // in the order of declaration.
    NamedCells largest = LargestLevel();
    BlockRows dealt;
    // Points into dealt, so dealt must not change once the pairs are collected, and a copy of the
    // struct would still point into the original.
    std::vector<std::pair<const BlockInfo*, const BlockInfo*>> sameAnimalPairs;
    BlockRows denseNoPair = NoJoinablePair(FullBlock(11, 10));
    BlockRows largestNoPair = NoJoinablePair(largest.cells);

    Boards() {
        ShuffleRandom random(2024);
        dealt = LiveBoard(DealMapInfo(90, largest.cells, random));
        const auto tiles = TilesInRowOrder(dealt);
        // Each pair is stored once, earlier tile first; four tiles of one animal give six pairs.
        for (std::size_t i = 0; i < tiles.size(); ++i)
            for (std::size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->animationName == tiles[j]->animationName)
                    sameAnimalPairs.emplace_back(tiles[i], tiles[j]);
        std::fprintf(stderr, "largest level: %s, %d tiles; %zu same-animal pairs in the seeded deal\n",
                     largest.name.c_str(), TileCount(largest.cells), sameAnimalPairs.size());
    }
};

// Built on the first call and shared from then on. The benchmarks call it ahead of their timed
// loops, so the building is not measured.
const Boards& TheBoards() {
    static const Boards boards;
    return boards;
}

void RuleJoinsPairs(benchmark::State& state) {
    const Boards& boards = TheBoards();
    for (auto _ : state)
        for (const auto& [a, b] : boards.sameAnimalPairs)
            benchmark::DoNotOptimize(CheckToPointCanRemove(boards.dealt, *a, *b));
    // One iteration covers all the pairs, so counting pairs as items makes the reported rate one
    // per pair, comparable between the two benchmarks.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boards.sameAnimalPairs.size()));
}

void BfsJoinsPairs(benchmark::State& state) {
    const Boards& boards = TheBoards();
    // Built once outside the timed loop, so the search is measured without the cost of turning
    // rows into a grid.
    const FilledGrid grid = FilledGrid::FromRows(boards.dealt);
    bench::BfsPathSearch search;
    for (auto _ : state)
        for (const auto& [a, b] : boards.sameAnimalPairs)
            benchmark::DoNotOptimize(search.Find(grid, a->blockIndex, b->blockIndex));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(boards.sameAnimalPairs.size()));
}

void RuleScan(benchmark::State& state, const BlockRows& board) {
    const auto tiles = TilesInRowOrder(board);
    // An untimed trial scan: a joinable pair would end each timed scan early and make its time
    // meaningless. After SkipWithError the timed loop does not run.
    if (ScanForJoinablePair(tiles, [&](const BlockInfo& a, const BlockInfo& b) {
            return !CheckToPointCanRemove(board, a, b).empty();
        }))
        state.SkipWithError("the board has a joinable pair");
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanForJoinablePair(tiles, [&](const BlockInfo& a, const BlockInfo& b) {
            return !CheckToPointCanRemove(board, a, b).empty();
        }));
    state.counters["tiles"] = static_cast<double>(tiles.size());
}

void BfsScan(benchmark::State& state, const BlockRows& board) {
    const auto tiles = TilesInRowOrder(board);
    const FilledGrid grid = FilledGrid::FromRows(board);
    bench::BfsPathSearch search;
    // The search knows only cells and indices, so the names are compared here, and first, which
    // spares a search for tiles of different animals.
    auto joins = [&](const BlockInfo& a, const BlockInfo& b) {
        return a.animationName == b.animationName && !search.Find(grid, a.blockIndex, b.blockIndex).empty();
    };
    if (ScanForJoinablePair(tiles, joins)) state.SkipWithError("the board has a joinable pair");
    for (auto _ : state) benchmark::DoNotOptimize(ScanForJoinablePair(tiles, joins));
    state.counters["tiles"] = static_cast<double>(tiles.size());
}

void RuleScanDense110(benchmark::State& state) {
    RuleScan(state, TheBoards().denseNoPair);
}
void BfsScanDense110(benchmark::State& state) {
    BfsScan(state, TheBoards().denseNoPair);
}
void RuleScanLargestLevel(benchmark::State& state) {
    RuleScan(state, TheBoards().largestNoPair);
}
void BfsScanLargestLevel(benchmark::State& state) {
    BfsScan(state, TheBoards().largestNoPair);
}

BENCHMARK(RuleJoinsPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BfsJoinsPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuleScanDense110)->Unit(benchmark::kMicrosecond);
BENCHMARK(BfsScanDense110)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuleScanLargestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BfsScanLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace PZMGame
