/*
 * Measures where the tiles of a board lie: the empty columns and rows before the first tile, and
 * the longest stretch from first to last tile along a row or column. All four measurements scan
 * the base cells on every call and cache nothing.
 */
#include "logic/board.h"

#include <algorithm>

namespace PZMGame {
namespace {
bool IsTile(const BaseBlockInfo& cell) {
    return cell.blockType == BlockType_Fill;
}

// A column past the end of a short row counts as empty; row itself must be valid.
bool IsTileAt(const BaseBlockRows& rows, int row, int col) {
    const auto& cells = rows[static_cast<std::size_t>(row)];
    return col < static_cast<int>(cells.size()) && IsTile(cells[static_cast<std::size_t>(col)]);
}
}  // namespace

int MapInfo::getLeftMarginNum() const {
    int left = colCount();
    for (const auto& row : m_blockBaseInfoList) {
        auto first = std::find_if(row.begin(), row.end(), IsTile);
        // A row without tiles contributes its whole length, so among equally long rows only those
        // with tiles can lower the minimum.
        left = std::min(left, static_cast<int>(first - row.begin()));
    }
    return left;
}

// Gaps inside a row count: tiles at columns 1 and 4 span 4. Rows are measured separately, so spans
// 0-1 and 4-5 in different rows give 2, not 6.
int MapInfo::getFillColNum() const {
    int widest = 0;
    for (const auto& row : m_blockBaseInfoList) {
        auto first = std::find_if(row.begin(), row.end(), IsTile);
        if (first == row.end()) continue;
        auto last = std::find_if(row.rbegin(), row.rend(), IsTile);
        int firstIndex = static_cast<int>(first - row.begin());
        // Converts the reverse position to a forward index: in a row of 6 with its last tile at 4,
        // the distance to rend is 5, less 1.
        int lastIndex = static_cast<int>(row.rend() - last) - 1;
        widest = std::max(widest, lastIndex - firstIndex + 1);
    }
    return widest;
}

int MapInfo::getTopMarginNum() const {
    const int rows = rowCount();
    int top = rows;
    for (int col = 0; col < colCount(); ++col) {
        int row = 0;
        while (row < rows && !IsTileAt(m_blockBaseInfoList, row, col)) ++row;
        top = std::min(top, row);
    }
    return top;
}

int MapInfo::getFillRowNum() const {
    const int rows = rowCount();
    int tallest = 0;
    for (int col = 0; col < colCount(); ++col) {
        int first = -1, last = -1;
        for (int row = 0; row < rows; ++row) {
            if (!IsTileAt(m_blockBaseInfoList, row, col)) continue;
            if (first < 0) first = row;
            last = row;
        }
        if (first >= 0) tallest = std::max(tallest, last - first + 1);
    }
    return tallest;
}

}  // namespace PZMGame
