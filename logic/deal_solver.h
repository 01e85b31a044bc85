#pragma once
// Can a dealt board be cleared with no prop at all?
//
// Removing tiles only ever empties cells, and the connection rule asks nothing
// but emptiness, so a pair that can be joined now can still be joined after any
// later removal. Hence:
// - an animal left on exactly two tiles is removed as soon as its pair joins:
//   no solution can lose by it;
// - an animal on four or six tiles that can be cleared on its own, right now,
//   by some order of its own moves, is cleared at once, for the same reason;
// - only when neither applies does the choice of partners matter: the search
//   then tries each joinable pair of an animal with four or more tiles left,
//   depth first, remembering boards already shown to be dead ends.
// The search is bounded; a deal that runs out of nodes counts as not cleared.

#include <cstdint>

#include "logic/board.h"

namespace PZMGame {

struct SolveOutcome {
    bool cleared = false;
    bool budgetExhausted = false;  // the search gave up: counted as not cleared
    std::int64_t nodes = 0;        // boards searched, for tuning the budget
    int leastTilesLeft = 0;        // the fewest tiles any searched board kept: 0 when cleared
};

inline constexpr std::int64_t kDefaultNodeBudget = 20000;

// Uses the game's own connection rule on the dealt board.
[[nodiscard]] SolveOutcome SolveDeal(const MapInfo& dealt, std::int64_t nodeBudget = kDefaultNodeBudget);

}  // namespace PZMGame
