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

// Deals the level into the data folders set in the game environment, the way
// the play popup would, and returns the script lines that clear it pair by
// pair ("tapcell" twice, then a wait). A deal the search cannot clear is
// dealt again, a few times at most; empty when none could be.
std::string WinningTaps(int level);

}  // namespace e2e
