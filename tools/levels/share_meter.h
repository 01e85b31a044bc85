#pragma once
// The share of a level's deals that can be cleared without props.
//
// Deals are made by the game's own dealing from seeded sources. Deal k of a
// level and class always uses the same seed, so a measurement can be repeated
// exactly, and a quick look at the first deals is a prefix of the full count.

#include <cstdint>

#include "tools/levels/tile_mask.h"

namespace PZMTools {

struct ShareCount {
    int cleared = 0;
    int deals = 0;
    int gaveUp = 0;  // deals whose search ran out of nodes (counted as not cleared)
    double share() const { return deals > 0 ? static_cast<double>(cleared) / deals : 0.0; }
};

// The seed of deal `deal` of `level` drawn for the device class at `classIndex`.
std::uint64_t DealSeed(int level, int classIndex, int deal);

// Deals 0 .. deals - 1 of the map, each solved on the calling thread.
ShareCount MeasureShare(const TileMask& mask, int level, int classIndex, int deals);

}  // namespace PZMTools
