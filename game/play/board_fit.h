#pragma once
// The view a board is laid out for. Cells are sized by the view's width, so a
// board with many rows on a wide screen (a desktop window, a tablet held
// sideways) would reach under the bars. Such a board is laid out as if the
// screen were just narrow enough for its tiles to fit between the bars: the
// cells shrink and the board stays centred. A board that fits keeps the real
// view, so the layout of every board that fits is untouched.

#include "logic/board.h"
#include "logic/camera_view.h"

namespace PZMGame {

// The band runs from world y = -|marginBottom| up to marginTop, as the layout
// centres it.
CameraView FitBoardView(const CameraView& view, const MapInfo& board, float marginTop, float marginBottom);

}  // namespace PZMGame
