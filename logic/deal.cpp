/*
 * Turns a level's cell pattern into a playable board by handing out animal names in pairs. Both
 * DealMapInfo overloads run the same Deal template and differ only in the shuffle they pass in.
 * Deal shuffles the animals first and the doubled pair list second, so a seeded source must be
 * drawn from in that order to give the same board again.
 */
#include "logic/deal.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "logic/pzm_extensions.h"

namespace PZMGame {
namespace {
int TileCount(const LevelCells& cells) {
    int count = 0;
    for (const auto& row : cells)
        count += static_cast<int>(std::count(row.begin(), row.end(), BlockType_Fill));
    return count;
}

template <class ShuffleOnce>
MapInfo Deal(int gameLevels, const LevelCells& cells, ShuffleOnce shuffle) {
    MapInfo mapInfo;
    mapInfo.gameLevels = gameLevels;
    for (const auto& row : cells) {
        auto& boardRow = mapInfo.m_blockBaseInfoList.emplace_back();
        for (BlockType type : row) boardRow.push_back(BaseBlockInfo{type, std::nullopt, 0, 0});
    }

    const int tiles = TileCount(cells);
    std::vector<std::string> animals = AnimalNames();
    shuffle(animals);
    const int kinds = AnimalKindsForTiles(tiles);

    std::vector<std::optional<std::string>> deal;
    const int pairs = tiles / 2;
    // With 40 tiles there are 20 pairs and 15 kinds: the first 15 shuffled animals get a pair
    // each, then the first 5 get a second one.
    for (int i = 0; i < pairs; ++i) deal.emplace_back(animals[static_cast<std::size_t>(i % kinds)]);
    const auto firstHalf = deal;
    deal.insert(deal.end(), firstHalf.begin(), firstHalf.end());
    shuffle(deal);

    const int rows = mapInfo.rowCount();
    const int cols = mapInfo.colCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Each row is indexed up to the one colCount(), so no row may be shorter than that.
            auto& cell =
                mapInfo.m_blockBaseInfoList[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            cell.rowIndex = r;
            cell.colIndex = c;
            if (cell.blockType == BlockType_Fill) cell.animationName = PZMExtensions::PopAt(deal, 0);
        }
    return mapInfo;
}
}  // namespace

const std::vector<std::string>& AnimalNames() {
    static const std::vector<std::string> names{
        "Alligator",  "Bear",    "Bee",       "BirdBlue", "BirdYellow", "BunnyBlue", "BunnyPink",
        "BunnyWhite", "CatBlue", "CatOrange", "CatPink",  "CatPurple",  "Cow",       "Deer",
        "Dog",        "Dolphin", "Elephant",  "Fox",      "Frog",       "Giraffe",   "Koala",
        "Mouse",      "Owl",     "Panda",     "Penguin",  "Pig",        "Racoon",    "Sheep"};
    return names;
}

int AnimalKindsForTiles(int tileCount) {
    const double available = static_cast<double>(AnimalNames().size()) * 0.8;
    const double wanted = std::trunc(tileCount * 0.5 * 0.75);
    // For 40 tiles wanted is 15; for 72 it is 27, cut to 22 by the 22.4 available. The floor of 4
    // also keeps Deal's modulo away from zero on an empty level.
    return std::max(4, static_cast<int>(std::trunc(std::min(available, wanted))));
}

MapInfo DealMapInfo(int gameLevels, const LevelCells& cells) {
    return Deal(gameLevels, cells, [](auto& list) { PZMExtensions::ListRandom(list); });
}

MapInfo DealMapInfo(int gameLevels, const LevelCells& cells, ShuffleRandom& random) {
    // Captured by reference, so the second shuffle continues the sequence where the first left it.
    return Deal(gameLevels, cells, [&random](auto& list) { PZMExtensions::ListRandom(list, random); });
}

}  // namespace PZMGame
