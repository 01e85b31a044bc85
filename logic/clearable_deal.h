#pragma once
// A level's board is dealt once and kept for good, so a deal that cannot be
// cleared without props would cost the player a prop on every play of that
// level. The first deal is therefore judged by the solver and, when it cannot
// be cleared, dealt again the game's own way, a few times at most; should no
// deal clear within the bound, the one that came closest is kept.

#include <cstdint>
#include <functional>

#include "logic/board.h"
#include "logic/deal_solver.h"

namespace PZMGame {

// Enough that a level with one unclearable deal in five keeps one with odds
// of about four in ten million, and few enough to stay well inside a frame.
inline constexpr int kMaxDeals = 10;
// The solver's bound per deal while a level opens. Most deals are settled in
// a few dozen boards; one that needs more is simply dealt again, which costs
// less than searching on.
inline constexpr std::int64_t kOpeningNodeBudget = 400;

using Dealer = std::function<MapInfo()>;
using DealJudge = std::function<SolveOutcome(const MapInfo&)>;

struct ChosenDeal {
    MapInfo board;
    int deals = 0;         // how many were dealt
    bool cleared = false;  // the judge found a clearing order for the board kept
};

// Deals until the judge clears a board, maxDeals times at most; without a
// clearing deal, the one with the fewest tiles left (the earliest of equals).
[[nodiscard]] ChosenDeal DealClearable(const Dealer& deal, const DealJudge& judge, int maxDeals = kMaxDeals);

// The same with the solver, bounded by kOpeningNodeBudget, as the judge.
[[nodiscard]] ChosenDeal DealClearable(const Dealer& deal);

}  // namespace PZMGame
