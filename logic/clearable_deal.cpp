/*
 * Draws boards from a dealer until the judge clears one, holding on to the best failure meanwhile.
 */
#include "logic/clearable_deal.h"

#include <utility>

namespace PZMGame {

ChosenDeal DealClearable(const Dealer& deal, const DealJudge& judge, int maxDeals) {
    ChosenDeal best;
    int bestLeft = 0;
    // The second test lets one deal through even when maxDeals is 0 or less.
    for (int attempt = 1; attempt <= maxDeals || attempt == 1; ++attempt) {
        MapInfo board = deal();
        const SolveOutcome outcome = judge(board);
        if (outcome.cleared) return {std::move(board), attempt, true};
        if (attempt == 1 || outcome.leastTilesLeft < bestLeft) {
            best.board = std::move(board);
            bestLeft = outcome.leastTilesLeft;
        }
        // Counts deals made, not the one kept: after ten failures it is 10 even if the third was
        // best.
        best.deals = attempt;
    }
    return best;
}

ChosenDeal DealClearable(const Dealer& deal) {
    return DealClearable(deal, [](const MapInfo& board) { return SolveDeal(board, kOpeningNodeBudget); });
}

}  // namespace PZMGame
