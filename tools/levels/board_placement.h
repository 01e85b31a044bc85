#pragma once
// Where the game scene puts a level's tiles on each screen, and whether every
// tile stays in sight.
//
// The game centres a board between its top and bottom bars, but then shifts it
// by the tallest single column and the widest single row, not by the tiles'
// bounding box. A lone stem above the main block, or rows that never span the
// whole width, therefore push tiles off the centre, and possibly under a bar or
// past the view's side. So the tiles are placed with the game's own layout code
// and measured where they land.

#include "logic/level_map_file.h"
#include "tools/levels/device_classes.h"

namespace PZMTools {

// The band between the game scene's bars in world y (top above 0, bottom
// below), the same on every screen: the scene's canvas is matched by height.
struct BoardBand {
    float marginTop;
    float marginBottom;  // negative, as the scene reads it from the bottom bar
};
BoardBand GameSceneBand();

// How far, in world units, the tiles of a board reach past each edge of the
// space they may use on a screen: the bars above and below, the view's sides.
// A side the tiles keep clear of has a value of 0 or less.
struct TileReach {
    float pastTop;
    float pastBottom;
    float pastLeft;
    float pastRight;
};

// Where the tiles of `cells` land on `deviceClass`'s screen.
TileReach TileReachOf(const DeviceClass& deviceClass, const PZMGame::LevelCells& cells);

// The scene reads its bars through the canvas in single precision; a tile
// exactly on a bar's edge must not fail on the last bit.
inline constexpr float kPlacementSlack = 1e-4f;

// True when every tile is drawn inside the band and the view (within rounding).
bool TilesInSight(const TileReach& reach);
bool TilesInSight(const DeviceClass& deviceClass, const PZMGame::LevelCells& cells);

}  // namespace PZMTools
