/*
 * Turns a level board into rectangles in world units. BlockInfoListByBaseInfo works out the
 * centring and the top edge once, then places each cell with CellRect. BlockRectByRowCol uses the
 * same formula for a single point, so its result matches the cell's when it is given the same
 * view, map and BoardTop value.
 */
#include "logic/board_layout.h"

#include <cmath>

#include "base/format.h"
#include "base/log.h"

namespace PZMGame {
namespace {
constexpr float kSideMargin = 0.3f;

// The offsets that centre the tiles; computed once per board, not per cell.
struct Centring {
    float width;    // bw
    // Half the right margin less the left one, in cells. With 10 columns, L = 1 and F = 6 the
    // right margin is 3, so the shift is (3 - 1) * 0.5 = 1 and both sides end up with 2.
    float columns;  // (cols - L - F - L) * 0.5
    float rows;     // (rows - T - R - T) * 0.5
};

Centring CentringOf(const CameraView& view, const MapInfo& mapInfo) {
    const int cols = mapInfo.colCount();
    const int left = mapInfo.getLeftMarginNum();
    const int top = mapInfo.getTopMarginNum();
    return {BlockWidth(view, cols), static_cast<float>(cols - left - mapInfo.getFillColNum() - left) * 0.5f,
            static_cast<float>(mapInfo.rowCount() - top - mapInfo.getFillRowNum() - top) * 0.5f};
}

// The rectangle's y is its lower edge, hence point.y + 1: unshifted, row 0 runs from begY - bw up
// to begY. Keep the grouping of the terms, since float sums taken in another order can differ in
// the last bit.
Rect CellRect(const CameraView& view, const Centring& centring, GridPoint point, float begY) {
    const float s = view.orthographicSize;
    const float bw = centring.width;
    const float x = (kSideMargin - (2 * s * view.aspect()) * 0.5f) + bw * centring.columns +
                    bw * static_cast<float>(point.x);
    const float y = (begY - bw * centring.rows) - bw * static_cast<float>(point.y + 1);
    return {x, y, bw, bw};
}
}  // namespace

// The 0.6 is the side margin taken twice. A size of 5 and an aspect of 0.5 give a view 5 wide, so
// 8 cells are 4.4 / 8 = 0.55 each.
float BlockWidth(const CameraView& view, int blockNum) {
    const float s = view.orthographicSize;
    return ((s + s) * view.aspect() - 0.6f) / static_cast<float>(blockNum);
}

float MarginLeft() {
    return kSideMargin;
}

// With margins 4 and -4 and a board 6 high, the slack is 2 and the top lands at 4 - 1 = 3, the
// bottom at -3. A board too high for the band sticks out equally at both ends.
float BoardTop(const CameraView& view, const MapInfo& mapInfo, float marginTop, float marginBottom) {
    const float bw = BlockWidth(view, mapInfo.colCount());
    return marginTop +
           (std::fabs(marginBottom) + marginTop - bw * static_cast<float>(mapInfo.rowCount())) * -0.5f;
}

Rect BlockRectByRowCol(const CameraView& view, GridPoint rector2Int, const MapInfo& mapInfo, float begY) {
    return CellRect(view, CentringOf(view, mapInfo), rector2Int, begY);
}

BlockRows BlockInfoListByBaseInfo(const CameraView& view, const MapInfo& mapInfo, float marginLeft,
                                  float marginTop, float marginBottom) {
    (void)marginLeft;
    const Centring centring = CentringOf(view, mapInfo);
    const float bw = centring.width;
    const float begY = BoardTop(view, mapInfo, marginTop, marginBottom);
    BlockRows live;
    live.reserve(mapInfo.m_blockBaseInfoList.size());
    // One flag for the whole board, so a damaged save logs one line and not one per cell.
    bool misplaced = false;
    for (const auto& row : mapInfo.m_blockBaseInfoList) {
        // The row is added before its cells, so live.size() - 1 is its index and liveRow.size()
        // the column of the next cell.
        auto& liveRow = live.emplace_back();
        liveRow.reserve(row.size());
        for (const auto& cell : row) {
            BlockInfo block;
            block.blockType = cell.blockType;
            block.animationName = cell.animationName;
            // A dealt cell's indexes are its place in the grid. A saved board
            // that says otherwise is damaged, and far-off indexes would send the
            // rule walking billions of cells: the place wins.
            const GridPoint place{static_cast<int>(liveRow.size()), static_cast<int>(live.size() - 1)};
            misplaced = misplaced || cell.colIndex != place.x || cell.rowIndex != place.y;
            block.blockIndex = place;
            block.rect = CellRect(view, centring, block.blockIndex, begY);
            block.paddingWidth = bw * 0.02f;
            liveRow.push_back(std::move(block));
        }
    }
    if (misplaced)
        base::DebugLog(
            base::Format("board of level {0} has cells whose indexes are not their places; "
                         "the places are used",
                         mapInfo.gameLevels));
    return live;
}

}  // namespace PZMGame
