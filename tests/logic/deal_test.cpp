/*
 * Deals tile layouts into boards and checks the result, from the number of animal kinds down to
 * the shuffle underneath. A layout comes from Tiles or a literal, goes through DealMapInfo, and is
 * often judged by CountAnimals, which turns the board back into tile counts per animal. Where
 * repeatability matters a seeded ShuffleRandom is passed in, and its state advances from one deal
 * to the next. The closing tests cover list removal and the ranking of animals on small handmade
 * inputs.
 */
#include "logic/deal.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "logic/pzm_extensions.h"

namespace PZMGame {
namespace {
using namespace PZMExtensions;

// The loop runs on past count until the current row is full, so the layout is always rectangular.
// Tiles(10) gives two rows of 8: ten tiles, then six empty cells. A count of 0 gives no rows.
LevelCells Tiles(int count, int cols = 8) {
    LevelCells cells;
    for (int i = 0; i < count || i % cols != 0; ++i) {
        if (i % cols == 0) cells.emplace_back();
        cells.back().push_back(i < count ? BlockType_Fill : BlockType_None);
    }
    return cells;
}

// Cells without a name are skipped, so the counts add up to the named tiles, which can be fewer
// than the filled ones.
std::map<std::string, int> CountAnimals(const MapInfo& map) {
    std::map<std::string, int> counts;
    for (const auto& row : map.m_blockBaseInfoList)
        for (const auto& cell : row)
            if (cell.animationName) ++counts[*cell.animationName];
    return counts;
}

// The result never drops below 4 or rises above 22 here. Between those ends the figures match
// three eighths of the tiles, rounded down: 58 gives 21.75, so 21, while 59 gives 22.125 and
// reaches the cap.
TEST(AnimalKindsForTiles, FormulaAcrossTheRange) {
    const std::pair<int, int> cases[] = {{0, 4},   {8, 4},   {10, 4},  {16, 6},  {24, 9},
                                         {40, 15}, {58, 21}, {59, 22}, {64, 22}, {100, 22}};
    for (auto [tiles, kinds] : cases) EXPECT_EQ(AnimalKindsForTiles(tiles), kinds) << tiles;
}

// Tiles are handed out in pairs, spread as evenly as the kinds allow. Ten tiles are 5 pairs for 4
// animals, so one animal gets a second pair. A hundred tiles are 50 pairs for 22 animals: two
// pairs each uses 44, and the other 6 pairs raise six animals from 4 tiles to 6.
TEST(DealMapInfo, PairsPerAnimalFollowTheKindsTable) {
    // tiles -> sorted tile counts per animal
    const std::pair<int, std::multiset<int>> cases[] = {
        {8, {2, 2, 2, 2}},
        {10, {2, 2, 2, 4}},
        {16, {2, 2, 2, 2, 4, 4}},
        {64, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {100, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6}},
    };
    ShuffleRandom random(7);
    for (const auto& [tiles, expected] : cases) {
        // Which animals get the extra pairs may change from deal to deal, but the sorted counts
        // may not, so one generator is carried through all the deals.
        for (int deal = 0; deal < 20; ++deal) {
            const MapInfo map = DealMapInfo(3, Tiles(tiles), random);
            std::multiset<int> counts;
            for (const auto& [name, count] : CountAnimals(map)) counts.insert(count);
            ASSERT_EQ(counts, expected) << tiles << " tiles";
        }
    }
}

TEST(DealMapInfo, FillsEveryFieldOfTheNewBoard) {
    // The layout holds 8 tiles, an even number, so each filled cell can be given a name.
    const LevelCells cells{{BlockType_None, BlockType_Fill, BlockType_Fill},
                           {BlockType_Fill, BlockType_None, BlockType_Fill},
                           {BlockType_Fill, BlockType_Fill, BlockType_Fill},
                           {BlockType_None, BlockType_Fill, BlockType_None}};
    const MapInfo map = DealMapInfo(12, cells);
    EXPECT_EQ(map.gameLevels, 12);
    EXPECT_EQ(map.scoreObtained, 0);
    EXPECT_EQ(map.starObtained, 0);
    ASSERT_EQ(map.rowCount(), 4);
    const std::set<std::string> animals(AnimalNames().begin(), AnimalNames().end());
    for (int r = 0; r < 4; ++r) {
        ASSERT_EQ(map.m_blockBaseInfoList[r].size(), 3u);
        for (int c = 0; c < 3; ++c) {
            const auto& cell = map.m_blockBaseInfoList[r][c];
            EXPECT_EQ(cell.rowIndex, r);
            EXPECT_EQ(cell.colIndex, c);
            EXPECT_EQ(cell.blockType, cells[r][c]);
            // A name must be present exactly where there is a tile, and it must come from
            // AnimalNames.
            if (cell.blockType == BlockType_Fill)
                EXPECT_TRUE(cell.animationName && animals.count(*cell.animationName));
            else
                EXPECT_FALSE(cell.animationName);
        }
    }
}

TEST(DealMapInfo, OddTileCountLeavesTheLastTileWithoutAName) {
    // Nine tiles make four pairs. The tile left over is the last in row order, here the bottom
    // right cell.
    const MapInfo map = DealMapInfo(1, Tiles(9, 3));
    EXPECT_FALSE(map.m_blockBaseInfoList[2][2].animationName);
    int named = 0;
    for (const auto& [name, count] : CountAnimals(map)) named += count;
    EXPECT_EQ(named, 8);
}

TEST(DealMapInfo, SeededDealsRepeatAndFreshOnesDiffer) {
    // Two generators with the same seed are needed, because a single one would have moved on after
    // the first deal.
    ShuffleRandom first(42), second(42);
    EXPECT_EQ(DealMapInfo(5, Tiles(40), first), DealMapInfo(5, Tiles(40), second));
    // 40 tiles have far too many arrangements for two fresh deals to agree by chance.
    EXPECT_NE(DealMapInfo(5, Tiles(40)), DealMapInfo(5, Tiles(40)));
}

TEST(DealMapInfo, SeededDealIsTheSameOnEveryPlatform) {
    // The level tool measures its shares on seeded deals; the generator and the
    // draw are fixed by the language standard and by our own rejection step, so
    // this board must never change. On a mismatch the actual deal is printed.
    ShuffleRandom random(12345);
    // Ten tiles in rows of 5 leave no empty cell and no odd tile, so every cell has a name and can
    // be dereferenced below.
    const MapInfo map = DealMapInfo(1, Tiles(10, 5), random);
    std::string names;
    for (const auto& row : map.m_blockBaseInfoList)
        for (const auto& cell : row) names += *cell.animationName + " ";
    EXPECT_EQ(names,
              "Mouse Penguin CatOrange BunnyPink Penguin BunnyPink CatOrange Mouse CatOrange CatOrange ");
}

TEST(ListRandom, SmallListsAndTheDrawRange) {
    std::vector<std::string> empty;
    ListRandom(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"a"};
    ListRandom(one);
    EXPECT_EQ(one, std::vector<std::string>{"a"});
    // With two elements the only swap partner is index 0, so the pair comes out reversed whatever
    // the generator draws.
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> two{"a", "b"};
        ListRandom(two);
        EXPECT_EQ(two, (std::vector<std::string>{"b", "a"}));
    }
    // For three elements every swap partner lies in 0..1, so over many shuffles
    // the spread is the game's uneven one: the draws are exactly enumerable
    // (2^3 equally likely draw sequences), giving these shares out of 8.
    std::map<std::string, int> seen;
    ShuffleRandom random(1);
    const int runs = 80000;
    for (int i = 0; i < runs; ++i) {
        std::vector<char> list{'a', 'b', 'c'};
        ListRandom(list, random);
        ++seen[std::string(list.begin(), list.end())];
    }
    // Both orders that end in c have share 0, because the last element always leaves its place.
    const std::map<std::string, int> eighths{{"abc", 0}, {"acb", 2}, {"bac", 0},
                                             {"bca", 2}, {"cab", 2}, {"cba", 2}};
    // A share of 2 means 80000 * 2 / 8 = 20000 sightings, give or take 800. Looking up an order
    // that never came up yields 0.
    for (const auto& [order, share] : eighths)
        EXPECT_NEAR(seen[order], runs * share / 8, runs / 100) << order;
}

// The elements are optionals, so the empty value is nullopt and can be told apart from a removed
// name. A successful removal closes the gap.
TEST(PopAt, OutOfRangeGivesTheEmptyValueAndKeepsTheList) {
    std::vector<std::optional<std::string>> list{"a", "b", "c"};
    EXPECT_FALSE(PopAt(list, -1));
    EXPECT_FALSE(PopAt(list, 3));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(PopAt(list, 1), "b");
    EXPECT_EQ(list, (std::vector<std::optional<std::string>>{"a", "c"}));
    std::vector<std::optional<std::string>> none;
    EXPECT_FALSE(PopAt(none, 0));
}

TEST(NeedFillBlockNumAndRanking, CountsAndStableOrder) {
    auto cell = [](const char* name) {
        // Without a name the cell keeps its default state, which has to count as no tile.
        BaseBlockInfo c;
        if (name) {
            c.blockType = BlockType_Fill;
            c.animationName = name;
        }
        return c;
    };
    const BaseBlockRows rows{
        {cell("Fox"), cell("Fox"), cell(nullptr), cell("Fox"), cell("Fox")},
        {cell("Owl"), cell("Pig"), cell("Owl"), cell("Pig"), cell("Owl")},
        {cell("Owl"), cell(nullptr), cell(nullptr), cell(nullptr), cell(nullptr)},
    };
    EXPECT_EQ(NeedFillBlockNum(rows), 10);
    // Counts are totalled over the whole board, so Owl gets 3 from the second row and 1 from the
    // third. That ties with Fox, which was met first and stays ahead. The counts are returned as
    // text.
    EXPECT_EQ(AnimationNameInvertedOrder(rows),
              (std::vector<std::vector<std::string>>{{"Fox", "4"}, {"Owl", "4"}, {"Pig", "2"}}));
    const BaseBlockRows empty{{cell(nullptr), cell(nullptr)}};
    EXPECT_EQ(NeedFillBlockNum(empty), 0);
    EXPECT_TRUE(AnimationNameInvertedOrder(empty).empty());
}

}  // namespace
}  // namespace PZMGame
