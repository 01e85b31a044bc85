#include "game/play/board_fit.h"

#include <algorithm>
#include <cmath>

#include "logic/board_layout.h"

namespace PZMGame {

namespace {

struct TileExtent {
    float top;
    float bottom;
    bool any = false;
};

TileExtent TilesOf(const BlockRows& rows) {
    TileExtent extent{0, 0};
    for (const auto& row : rows)
        for (const auto& cell : row) {
            if (cell.blockType != BlockType_Fill) continue;
            const float top = cell.rect.y + cell.rect.height;
            extent.top = extent.any ? std::max(extent.top, top) : top;
            extent.bottom = extent.any ? std::min(extent.bottom, cell.rect.y) : cell.rect.y;
            extent.any = true;
        }
    return extent;
}

}  // namespace

CameraView FitBoardView(const CameraView& view, const MapInfo& board, float marginTop, float marginBottom) {
    const int cols = board.colCount();
    if (cols <= 0 || view.screenHeight <= 0) return view;
    const TileExtent tiles =
        TilesOf(BlockInfoListByBaseInfo(view, board, MarginLeft(), marginTop, marginBottom));
    if (!tiles.any) return view;
    // The layout centres the board on the band's middle and every tile edge's
    // distance from there grows with the cell side: shrinking the cell by k
    // brings each edge k times closer.
    const float bandBottom = -std::fabs(marginBottom);
    const float middle = (marginTop + bandBottom) * 0.5f;
    const float half = (marginTop - bandBottom) * 0.5f;
    const float reach = std::max(tiles.top - middle, middle - tiles.bottom);
    if (half <= 0 || reach <= half) return view;
    const float cell = BlockWidth(view, cols) * (half / reach);
    // The width whose cells are that side: (2 s a - 0.6) / cols = cell.
    const float aspect = (cell * static_cast<float>(cols) + 2 * MarginLeft()) / (2 * view.orthographicSize);
    CameraView fitted = view;
    fitted.screenWidth = std::clamp(
        static_cast<int>(std::floor(aspect * static_cast<float>(view.screenHeight))), 1, view.screenWidth);
    return fitted;
}

}  // namespace PZMGame
