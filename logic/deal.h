#pragma once
// The deal: animals for the tile cells of a level, in pairs.
//
// The 28 animals are shuffled; the first `kinds` of them are used cyclically for
// the n / 2 pairs (kinds = max(4, min(22, 3n / 8))), the pair list is doubled
// and shuffled, and the names are handed out in reading order.

#include <string>
#include <vector>

#include "logic/board.h"
#include "logic/level_map_file.h"
#include "logic/random_source.h"

namespace PZMGame {

// The animal names in their fixed order; each is also its sprite folder's name.
const std::vector<std::string>& AnimalNames();

// How many different animals a board of tileCount tiles gets.
int AnimalKindsForTiles(int tileCount);

// A fresh level board: level number, score and stars 0, every cell's row and
// column index, an animal on every tile cell. With an odd tile count the last
// tile cell in reading order stays without a name. Each shuffle seeds its own
// source.
MapInfo DealMapInfo(int gameLevels, const LevelCells& cells);

// The same with both shuffles drawing from `random`, for seeded deals.
MapInfo DealMapInfo(int gameLevels, const LevelCells& cells, ShuffleRandom& random);

}  // namespace PZMGame
