#pragma once
// Finds an order of pairs that clears a level board by the connection rule,
// so a script can win the level the way a player would.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/board.h"

namespace e2e {

using TilePair = std::pair<PZMGame::GridPoint, PZMGame::GridPoint>;

// Pairs in playing order, or none when no order was found.
std::optional<std::vector<TilePair>> SolveBoard(const PZMGame::MapInfo& board);

// Deals the level into the current player folder the way the play popup
// would, and returns the script lines that clear it pair by pair. Deals are
// random and a few cannot be cleared without props, so such a deal is thrown
// away and the level dealt again. Empty (with a test failure) when none could.
std::string WinningTaps(int level);

}  // namespace e2e
