/*
 * Lays a level's cells out with the game's own layout code and measures how far the filled ones
 * stick out past the bars and the sides of the view. The cells are first turned into a board, the
 * band between the bars is worked out from the scene's bar heights, and the layout then yields one
 * rectangle per cell. The largest overshoot on each side is kept, and a board is in sight when
 * none of the four exceeds the slack.
 */
#include "tools/levels/board_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/game_scene.h"
#include "logic/board_layout.h"

namespace PZMTools {
namespace {
// The scene's canvas is 1920 units tall whatever the screen, so a bar's height
// in canvas units is a fixed share of the camera's view.
constexpr float kCanvasHeight = 1920.0f;

// Fills in only type and position, so the animal names keep their defaults.
PZMGame::MapInfo BoardOf(const PZMGame::LevelCells& cells) {
    PZMGame::MapInfo board;
    for (std::size_t y = 0; y < cells.size(); ++y) {
        auto& row = board.m_blockBaseInfoList.emplace_back();
        for (std::size_t x = 0; x < cells[y].size(); ++x) {
            PZMGame::BaseBlockInfo cell;
            cell.blockType = cells[y][x];
            cell.rowIndex = static_cast<int>(y);
            cell.colIndex = static_cast<int>(x);
            row.push_back(cell);
        }
    }
    return board;
}
}  // namespace

BoardBand GameSceneBand() {
    // The view is 10 units tall, so a canvas unit is 10 / 1920 of a world unit and a bar of 192
    // canvas units would take 1 world unit.
    const float unitsPerCanvasUnit = 2.0f * kCameraOrthographicSize / kCanvasHeight;
    return {kCameraOrthographicSize - PZMGame::game_scene::kTopBarHeight * unitsPerCanvasUnit,
            -kCameraOrthographicSize + PZMGame::game_scene::kBottomBarHeight * unitsPerCanvasUnit};
}

TileReach TileReachOf(const DeviceClass& deviceClass, const PZMGame::LevelCells& cells) {
    const PZMGame::CameraView view{kCameraOrthographicSize, deviceClass.screenWidth,
                                   deviceClass.screenHeight};
    const BoardBand band = GameSceneBand();
    const float halfWidth = view.orthographicSize * view.aspect();
    const PZMGame::BlockRows live = PZMGame::BlockInfoListByBaseInfo(
        view, BoardOf(cells), PZMGame::MarginLeft(), band.marginTop, band.marginBottom);
    // Starting at minus infinity lets the first tile set each value, even a negative one. A board
    // without tiles stays there and counts as in sight.
    constexpr float kClear = -std::numeric_limits<float>::infinity();
    TileReach reach{kClear, kClear, kClear, kClear};
    for (const auto& row : live)
        for (const PZMGame::BlockInfo& block : row) {
            // Empty cells get rectangles too, but they may lie under a bar without harm.
            if (block.blockType != PZMGame::BlockType_Fill) continue;
            const PZMGame::Rect& r = block.rect;
            reach.pastTop = std::max(reach.pastTop, r.y + r.height - band.marginTop);
            // The absolute value makes the limit negative whichever sign the margin has. With the
            // limit at -3.3, a tile whose lower edge is at -3.5 reaches 0.2 past it.
            reach.pastBottom = std::max(reach.pastBottom, -std::fabs(band.marginBottom) - r.y);
            reach.pastLeft = std::max(reach.pastLeft, -halfWidth - r.x);
            reach.pastRight = std::max(reach.pastRight, r.x + r.width - halfWidth);
        }
    return reach;
}

bool TilesInSight(const TileReach& reach) {
    return std::max({reach.pastTop, reach.pastBottom, reach.pastLeft, reach.pastRight}) <= kPlacementSlack;
}

bool TilesInSight(const DeviceClass& deviceClass, const PZMGame::LevelCells& cells) {
    return TilesInSight(TileReachOf(deviceClass, cells));
}

}  // namespace PZMTools
