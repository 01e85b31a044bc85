#pragma once
// Finds an order of pairs that clears a level board by the connection rule,
// so a script can win the level the way a player would.

#include <optional>
#include <utility>
#include <vector>

#include "logic/board.h"

namespace e2e {

using TilePair = std::pair<PZMGame::GridPoint, PZMGame::GridPoint>;

// Pairs in playing order, or none when no order was found.
std::optional<std::vector<TilePair>> SolveBoard(const PZMGame::MapInfo& board);

}  // namespace e2e
