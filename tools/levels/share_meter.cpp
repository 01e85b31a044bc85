#include "tools/levels/share_meter.h"

#include "logic/deal.h"
#include "tools/levels/deal_solver.h"

namespace PZMTools {
namespace {
// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}
}  // namespace

std::uint64_t DealSeed(int level, int classIndex, int deal) {
    const auto key = (static_cast<std::uint64_t>(level) << 40) |
                     (static_cast<std::uint64_t>(classIndex) << 32) | static_cast<std::uint32_t>(deal);
    return Mix(key);
}

ShareCount MeasureShare(const TileMask& mask, int level, int classIndex, int deals) {
    const PZMGame::LevelCells cells = mask.ToLevelCells();
    ShareCount count;
    for (int deal = 0; deal < deals; ++deal) {
        PZMGame::ShuffleRandom random(DealSeed(level, classIndex, deal));
        const SolveOutcome outcome = SolveDeal(PZMGame::DealMapInfo(level, cells, random));
        ++count.deals;
        if (outcome.cleared) ++count.cleared;
        if (outcome.budgetExhausted) ++count.gaveUp;
    }
    return count;
}

}  // namespace PZMTools
