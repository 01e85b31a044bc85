#pragma once
// The board records: the level board (MapInfo of BaseBlockInfo cells, dealt once
// and saved) and the live board (rows of BlockInfo) that one play runs on.
//
// Grid points are (x = column, y = row) with row 0 at the top. Points one cell
// outside the grid (x = -1, x = C, y = -1, y = R) form the empty ring: they hold
// nothing, so paths may run around the board's edge.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace PZMGame {

// Unscoped so that both BlockType_Fill and BlockType::BlockType_Fill read well.
enum BlockType : std::int32_t {
    BlockType_None = 0,  // empty: never held a tile, or its tile was removed
    BlockType_Fill = 1,  // holds a tile
};

struct GridPoint {
    int x = 0;  // column
    int y = 0;  // row, 0 at the top
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// A connection path: the grid points from the first tile to the second; empty
// when the two cannot be joined.
using PointPath = std::vector<GridPoint>;

// One cell of a level board, as dealt and saved.
struct BaseBlockInfo {
    BlockType blockType = BlockType_None;
    std::optional<std::string> animationName;  // absent for empty cells
    std::int32_t rowIndex = 0;
    std::int32_t colIndex = 0;
    friend bool operator==(const BaseBlockInfo&, const BaseBlockInfo&) = default;
};

using BaseBlockRows = std::vector<std::vector<BaseBlockInfo>>;

// One level's board and its latest result; the root of a saved board file.
struct MapInfo {
    BaseBlockRows m_blockBaseInfoList;  // rows top to bottom, cells left to right
    std::int32_t gameLevels = 0;        // levels count from 1
    std::int32_t scoreObtained = 0;     // score of the latest win, 0 before any
    std::int32_t starObtained = 0;      // stars of the latest win, 0 = never won

    // Tile extents used to centre the tiles on screen. L: smallest index of a
    // row's first tile; F: widest single row of tiles; T and R the same per column.
    int getLeftMarginNum() const;
    int getFillColNum() const;
    int getTopMarginNum() const;
    int getFillRowNum() const;

    int rowCount() const { return static_cast<int>(m_blockBaseInfoList.size()); }
    int colCount() const {
        return m_blockBaseInfoList.empty() ? 0 : static_cast<int>(m_blockBaseInfoList[0].size());
    }

    friend bool operator==(const MapInfo&, const MapInfo&) = default;
};

// A rectangle in world units; (x, y) is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// One cell of the live board. The rule and the layout only read blockType,
// animationName and blockIndex; rowIndex and colIndex are not filled in here.
// The game scene's cells derive from it and add the tile's view.
struct BlockInfo : BaseBlockInfo {
    Rect rect;               // the cell's area on screen
    float paddingWidth = 0;  // free margin on each side of the tile picture
    bool selected = false;   // the tile shows its selection bubble
    bool removed = false;    // the tile was removed during this play
    GridPoint blockIndex;    // the cell's grid point

    bool isLiveTile() const { return blockType == BlockType_Fill && !removed && animationName.has_value(); }
    // A removal sets these three together: empty, removed, no animal.
    void MarkRemoved() {
        blockType = BlockType_None;
        removed = true;
        animationName.reset();
    }
};

using BlockRows = std::vector<std::vector<BlockInfo>>;

enum class GameStatus : std::int32_t {
    Normal = 0,            // play runs: taps, timer, win and loss tests
    OpeningAnimation = 1,  // the opening caption plays; the board is not shown yet
    Popup = 2,             // a popup is up: play is frozen
};

enum class GamePropStatus : std::int32_t {
    GamePropNone = 0,
    GamePropBomb = 1,         // the bomb is armed: the next tapped tile takes it
    GamePropRefreshMap = 2,   // names the reshuffle prop
    GamePropAutoConnect = 3,  // names the automatic-match prop
};

}  // namespace PZMGame
