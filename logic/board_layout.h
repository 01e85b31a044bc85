#pragma once
// The board on screen, in the main camera's world units (x right, y up, view
// centred on x = 0). The board spans the view's width less 0.3 at each side,
// cells are square, the block of tiles is centred whatever empty margins the
// level map leaves, and the board is centred vertically between the bars.
// Everything is in single precision: the rectangles land on the same floats on
// every platform, so tiles and lines line up wherever they are computed.

#include "logic/board.h"
#include "logic/camera_view.h"

namespace PZMGame {

// The side of one cell when blockNum cells span the board's width.
float BlockWidth(const CameraView& view, int blockNum);

// The side margin, 0.3.
float MarginLeft();

// The top edge of row 0 before the vertical centring (begY below): the board's
// height centred in the band between world y = -|marginBottom| and marginTop.
// The cells and the connection line both start from it.
float BoardTop(const CameraView& view, const MapInfo& mapInfo, float marginTop, float marginBottom);

// The rectangle of grid point (column, row) of the board, with row 0's top edge
// at begY before the vertical centring. Defined for every grid point, the empty
// ring included.
Rect BlockRectByRowCol(const CameraView& view, GridPoint rector2Int, const MapInfo& mapInfo, float begY);

// The live board for a play: one BlockInfo per cell, in the board's shape, with
// its rectangle and padding, centred between world y = -|marginBottom| and
// marginTop. marginLeft is taken for the callers' sake and not used: the side
// margin is fixed.
BlockRows BlockInfoListByBaseInfo(const CameraView& view, const MapInfo& mapInfo, float marginLeft,
                                  float marginTop, float marginBottom);

}  // namespace PZMGame
