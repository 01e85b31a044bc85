#pragma once
// How often a level's fresh deal must be clearable without any prop.
//
// The game deals each board once at random and never checks it, so the share of
// clearable deals is the chance that a player can win by skill alone. The early
// levels teach the game and must almost never need a prop; the last ones may
// need one now and then.

namespace PZMTools {

struct ShareBand {
    int firstLevel;
    int lastLevel;
    double minShare;    // no level of the band may measure below this
    double startShare;  // the design aims at startShare on firstLevel ...
    double endShare;    // ... falling evenly to endShare on lastLevel
};

inline constexpr ShareBand kShareBands[] = {
    {1, 30, 0.95, 1.00, 0.962},
    {31, 60, 0.80, 0.945, 0.815},
    {61, 90, 0.60, 0.79, 0.615},
};

inline constexpr int kLevelCount = 90;

// The band of a level in 1 .. kLevelCount.
inline const ShareBand& BandOfLevel(int level) {
    for (const ShareBand& band : kShareBands)
        if (level <= band.lastLevel) return band;
    return kShareBands[2];
}

}  // namespace PZMTools
