/*
 * Checks how a level's grid of cells becomes world-space rectangles on screen. Small picture
 * boards go through the chain the layout uses: tile margins and spans, then cell width from the
 * camera view, then the rectangle of one cell, then the full live board centred between the top
 * and bottom bars. Expected values are worked out by hand from the view size, with x centred on 0
 * and y growing upward. The last tests cover the live board being a separate copy, the repair of
 * damaged indexes, and the manager's use of the current camera.
 */
#include "logic/board_layout.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "logic/connection_rule.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"

namespace PZMGame {
namespace {

// A board from a picture: '1' is a tile, anything else empty.
MapInfo Board(const std::vector<std::string>& picture) {
    // Each cell is stored with its own row and column, in that order, whereas GridPoint takes the
    // column first as x. Filled cells all get the same animal, since layout doesn't depend on it.
    MapInfo map;
    for (int r = 0; r < static_cast<int>(picture.size()); ++r) {
        auto& row = map.m_blockBaseInfoList.emplace_back();
        for (int c = 0; c < static_cast<int>(picture[r].size()); ++c)
            row.push_back({picture[r][c] == '1' ? BlockType_Fill : BlockType_None,
                           picture[r][c] == '1' ? std::optional<std::string>("Fox") : std::nullopt, r, c});
    }
    return map;
}

// The width follows from twice the orthographic size times the aspect: 2 * 5 * 0.5625 = 5.625.
const CameraView kPhone{5, 1080, 1920};  // aspect 0.5625, view 5.625 wide

// The left margin is the smallest one over the rows, and the column span is the widest stretch
// from first to last tile within a single row, gaps included. In the second case row 1 has tiles
// in columns 1 and 4, so the margin is 1 and the span 4. Rows are measured likewise down single
// columns: no column there holds more than one tile, so the row span is 1 although two rows have
// tiles. A board without tiles has margins equal to its full size.
TEST(TileExtents, MarginsAndSpansOfRowsAndColumns) {
    struct Case {
        std::vector<std::string> picture;
        int left, fillCols, top, fillRows;
    };
    const Case cases[] = {
        {{"1111", "1111"}, 0, 4, 0, 2},
        {{"..11..", ".1..1.", "......"}, 1, 4, 0, 1},
        {{".1..", ".11.", "..1."}, 1, 2, 0, 2},
        {{"....", "..1.", ".1..", "...."}, 1, 1, 1, 1},  // widest row, not the bounding box
        {{"....", "...."}, 4, 0, 2, 0},
        {{"1..1"}, 0, 4, 0, 1},
    };
    for (const auto& c : cases) {
        const MapInfo map = Board(c.picture);
        EXPECT_EQ(map.getLeftMarginNum(), c.left) << c.picture[0];
        EXPECT_EQ(map.getFillColNum(), c.fillCols) << c.picture[0];
        EXPECT_EQ(map.getTopMarginNum(), c.top) << c.picture[0];
        EXPECT_EQ(map.getFillRowNum(), c.fillRows) << c.picture[0];
    }
    // A map with no rows at all answers 0, unlike a board of empty cells, whose top margin is its
    // row count.
    EXPECT_EQ(MapInfo{}.getTopMarginNum(), 0);
    EXPECT_EQ(MapInfo{}.getFillRowNum(), 0);
}

// The side margins take 0.3 each, so 8 columns on the phone view get (5.625 - 0.6) / 8 = 0.628125.
// In the last check the aspect is 0.75 and the view 7.5 wide.
TEST(BlockWidth, SpansTheViewLessTheSideMargins) {
    EXPECT_FLOAT_EQ(BlockWidth(kPhone, 8), 0.628125f);
    EXPECT_FLOAT_EQ(MarginLeft(), 0.3f);
    EXPECT_FLOAT_EQ(BlockWidth(CameraView{5, 1536, 2048}, 10), (7.5f - 0.6f) / 10);
}

// With a full row the first cell's left edge is at -5.625 / 2 + 0.3 = -2.5125. Four tiles of eight
// columns leave two cells on each side once centred, so both narrower pictures must start at the
// same x, wherever their tiles sit in the grid.
TEST(BlockRectByRowCol, CentresTheTilesWhateverTheEmptyMargins) {
    const float bw = BlockWidth(kPhone, 8);
    struct Case {
        const char* row;
        float firstTileLeft;  // x of the first tile column's left edge
    };
    // Tiles in columns 2..5: no shift. Tiles in 0..3: shifted right by two cells.
    for (const Case& c : {Case{"11111111", -2.5125f}, Case{"..1111..", -2.5125f + 2 * bw},
                          Case{"1111....", -2.5125f + 2 * bw}}) {
        const MapInfo map = Board({c.row, c.row});
        const int firstTile = static_cast<int>(std::string(c.row).find('1'));
        const Rect rect = BlockRectByRowCol(kPhone, {firstTile, 0}, map, 0);
        EXPECT_NEAR(rect.x, c.firstTileLeft, 1e-5f) << c.row;
        EXPECT_FLOAT_EQ(rect.width, bw);
        EXPECT_FLOAT_EQ(rect.height, bw);
    }
    const MapInfo full = Board({"11111111"});
    // The right edge of the last column mirrors the left edge of the first, so the full board is
    // centred on x = 0.
    EXPECT_NEAR(BlockRectByRowCol(kPhone, {7, 0}, full, 0).x + bw, 2.5125f, 1e-5f);
}

// Connection paths may run through the ring around the board, so points such as (-1, 0) and (3, 2)
// need positions on the same lattice as the real cells. A higher row number means a lower y.
TEST(BlockRectByRowCol, RingPointsLieOneCellOutside) {
    const MapInfo map = Board({"111", "111"});
    const float bw = BlockWidth(kPhone, 3);
    const Rect origin = BlockRectByRowCol(kPhone, {0, 0}, map, 1);
    const Rect left = BlockRectByRowCol(kPhone, {-1, 0}, map, 1);
    const Rect corner = BlockRectByRowCol(kPhone, {3, 2}, map, 1);
    EXPECT_FLOAT_EQ(left.x, origin.x - bw);
    EXPECT_FLOAT_EQ(left.y, origin.y);
    EXPECT_NEAR(corner.x, origin.x + 3 * bw, 1e-5f);
    EXPECT_NEAR(corner.y, origin.y - 2 * bw, 1e-5f);
    EXPECT_FLOAT_EQ(origin.y, 1 - bw);  // row 0's top edge at begY
}

TEST(BlockInfoListByBaseInfo, CentresBetweenTheBarsAndCopiesTheCells) {
    // 4 columns on a view 5.625 wide, so bw = 1.25625; 4 rows make the board
    // 5.025 tall, centred in the band from -4 to 3.
    const MapInfo map = Board({"1111", "1..1", "1..1", "1111"});
    const float bw = BlockWidth(kPhone, 4);
    // The band is 4 + 3 = 7 tall and the board 5.025, which leaves 1.975. Half of that goes above
    // the board, so its top edge is at 3 - 0.9875 = 2.0125.
    const float begY = 3 + (4 + 3 - bw * 4) * -0.5f;
    // Both signs of the bottom margin must give the same layout: 4 means the same edge as -4.
    for (float bottom : {-4.0f, 4.0f}) {
        const BlockRows live = BlockInfoListByBaseInfo(kPhone, map, 123, 3, bottom);
        ASSERT_EQ(live.size(), 4u);
        EXPECT_FLOAT_EQ(live[0][0].rect.y + bw, begY);
        // The lowest row rests half the spare height above the bottom edge: -4 + 0.9875 = -3.0125.
        EXPECT_NEAR(live[3][0].rect.y, -4 + (7 - bw * 4) / 2, 1e-5f);
        for (int r = 0; r < 4; ++r) {
            ASSERT_EQ(live[r].size(), 4u);
            for (int c = 0; c < 4; ++c) {
                const BlockInfo& cell = live[r][c];
                EXPECT_EQ(cell.blockIndex, (GridPoint{c, r}));
                EXPECT_EQ(cell.blockType, map.m_blockBaseInfoList[r][c].blockType);
                EXPECT_EQ(cell.animationName, map.m_blockBaseInfoList[r][c].animationName);
                EXPECT_FLOAT_EQ(cell.paddingWidth, bw * 0.02f);
                EXPECT_FALSE(cell.removed);
                EXPECT_FALSE(cell.selected);
                // Each live cell must agree with the single-cell function given the same begY, so
                // the two can't drift apart.
                EXPECT_EQ(cell.rect, BlockRectByRowCol(kPhone, {c, r}, map, begY));
            }
        }
    }
}

TEST(BlockInfoListByBaseInfo, TheBandFigures) {
    // A square screen with orthographic size 3.3 leaves 6 world units for 6 columns:
    // bw = 1, and 5 rows make bw x rows = 5. With marginTop 3 and marginBottom -4
    // (or 4) the board spans y = 2 down to y = -3.
    const CameraView view{3.3f, 1000, 1000};
    const MapInfo map = Board({"111111", "111111", "111111", "111111", "111111"});
    for (float bottom : {-4.0f, 4.0f}) {
        const BlockRows live = BlockInfoListByBaseInfo(view, map, 0, 3, bottom);
        // A rect's y is its lower edge, so the height is added to get the top. The 7 - 5 = 2 spare
        // units split into 1 above and 1 below.
        EXPECT_NEAR(live[0][0].rect.y + live[0][0].rect.height, 2, 1e-5f);
        EXPECT_NEAR(live[4][0].rect.y, -3, 1e-5f);
    }
}

TEST(BlockInfoListByBaseInfo, ChangingTheLiveBoardLeavesTheLevelBoard) {
    const MapInfo map = Board({"11", "11"});
    BlockRows live = BlockInfoListByBaseInfo(kPhone, map, 0, 3, -4);
    // Play changes the live cells, so a shared cell would spoil the level board it was built from.
    live[0][0].animationName = "Owl";
    EXPECT_EQ(map.m_blockBaseInfoList[0][0].animationName, "Fox");
}

TEST(BlockInfoListByBaseInfo, CellsWithIndexesOffTheirPlacesTakeTheirPlaces) {
    // An intact saved board whose indexes were damaged: a rule search from
    // (-2 billion, 2 billion) would walk for minutes and build a huge path.
    MapInfo map = Board({"11", "11"});
    // One cell gets a bad column and another a bad row, so each index is checked on its own.
    map.m_blockBaseInfoList[0][1].colIndex = -2000000000;
    map.m_blockBaseInfoList[1][0].rowIndex = 2000000000;
    base::ScopedLogCapture log;
    const BlockRows live = BlockInfoListByBaseInfo(kPhone, map, 0, 3, -4);
    EXPECT_EQ(live[0][1].blockIndex, (GridPoint{1, 0}));
    EXPECT_EQ(live[1][0].blockIndex, (GridPoint{0, 1}));
    const BlockRows intact = BlockInfoListByBaseInfo(kPhone, Board({"11", "11"}), 0, 3, -4);
    // Rectangles must come from the places too: a corrected index with a rectangle from the
    // damaged one would draw the cell far off screen.
    EXPECT_EQ(live[0][1].rect, intact[0][1].rect);
    EXPECT_EQ(live[1][0].rect, intact[1][0].rect);
    EXPECT_TRUE(log.Contains("indexes are not their places"));
    EXPECT_EQ(ConnectionPath(live, live[0][1].blockIndex, live[1][1].blockIndex),
              (PointPath{{1, 0}, {1, 1}}));

    // The warning from the damaged board is still in the capture, so it is cleared before checking
    // that an intact board logs nothing.
    log.Clear();
    (void)BlockInfoListByBaseInfo(kPhone, Board({"11", "11"}), 0, 3, -4);
    EXPECT_TRUE(log.lines().empty());
}

TEST(GameDataManagerLayout, UsesTheCurrentCameraView) {
    // The manager's BlockWidth takes only the column count, so the view has to be set beforehand.
    SetCameraView(CameraView{5, 1080, 1920});
    EXPECT_FLOAT_EQ(GameDataManager::BlockWidth(8), 0.628125f);
}

}  // namespace
}  // namespace PZMGame
