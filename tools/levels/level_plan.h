#pragma once
// The difficulty curve: what each level is drawn as, how many tiles it aims
// for and how often its deals should be clearable without props.

#include "tools/levels/shapes.h"

namespace PZMTools {

struct LevelAim {
    int level;
    Outline outline;
    int tiles;        // the tile count the level aims at, even
    int fewestTiles;  // the least it may have ...
    int mostTiles;    // ... and the most
    double share;     // the share of clearable deals it aims at
    double minShare;  // the least share it may ship with
};

// The aim of a level in 1 .. kLevelCount.
LevelAim AimOfLevel(int level);

}  // namespace PZMTools
