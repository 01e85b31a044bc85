/*
 * Repeats the seeded deal of one drawing and has each deal searched by the solver, counting the
 * outcomes.
 */
#include "tools/levels/share_meter.h"

#include "logic/deal.h"
#include "logic/random_source.h"
#include "logic/deal_solver.h"

namespace PZMTools {
std::uint64_t DealSeed(int level, int classIndex, int deal) {
    // The level sits from bit 40 up, the class in bits 32 to 39 and the deal below: level 3, class
    // 1, deal 5 give 0x030100000005. A class index above 255 would spill into the level.
    const auto key = (static_cast<std::uint64_t>(level) << 40) |
                     (static_cast<std::uint64_t>(classIndex) << 32) | static_cast<std::uint32_t>(deal);
    return PZMGame::SplitMix64(key);
}

ShareCount MeasureShare(const TileMask& mask, int level, int classIndex, int deals) {
    const PZMGame::LevelCells cells = mask.ToLevelCells();
    ShareCount count;
    for (int deal = 0; deal < deals; ++deal) {
        PZMGame::ShuffleRandom random(DealSeed(level, classIndex, deal));
        const PZMGame::SolveOutcome outcome = PZMGame::SolveDeal(PZMGame::DealMapInfo(level, cells, random));
        ++count.deals;
        if (outcome.cleared) ++count.cleared;
        if (outcome.budgetExhausted) ++count.gaveUp;
    }
    return count;
}

}  // namespace PZMTools
