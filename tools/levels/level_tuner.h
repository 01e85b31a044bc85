#pragma once
// Picks each level's drawing for one device class.
//
// The level's outline is fixed by the plan; the tuner tries it on every grid
// that fits the class's screen (tall on phones, wide on tablets) and with every
// texture, keeps the drawings whose tile count is near the aim, looks at a few
// hundred deals of each and keeps the one whose clearable share lies nearest the
// aim without falling under the level's floor. The winner is then measured on
// the full count of deals; should it fall under the floor after all, the next
// best takes its place.

#include "tools/levels/level_plan.h"
#include "tools/levels/share_meter.h"
#include "tools/levels/tile_mask.h"

namespace PZMTools {

struct TuneSettings {
    int quickDeals = 200;   // deals per candidate when choosing
    int finalDeals = 1000;  // deals measured for the table
};

struct TunedLevel {
    int level = 0;
    int classIndex = 0;
    ShapeDesign design{};
    TileMask mask;
    ShareCount count;  // over finalDeals
};

TunedLevel TuneLevel(const LevelAim& aim, int classIndex, const TuneSettings& settings);

}  // namespace PZMTools
