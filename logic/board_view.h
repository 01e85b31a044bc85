#pragma once
// What the connection rule needs to know about a board: its size and whether a
// cell inside it is filled. The live board (rows of BlockInfo), a level board
// (rows of BaseBlockInfo) and any solver's own compact grid all fit.

#include <concepts>
#include <cstddef>
#include <vector>

#include "logic/board.h"

namespace PZMGame {

template <class Board>
concept BoardView = requires(const Board& board, int x, int y) {
    { board.colCount() } -> std::convertible_to<int>;
    { board.rowCount() } -> std::convertible_to<int>;
    // Only called for 0 <= x < colCount() and 0 <= y < rowCount().
    { board.blockTypeAt(x, y) } -> std::convertible_to<BlockType>;
};

// Rows of cells with a blockType field, seen as a board. The column count is the
// length of row 0; a cell missing from a shorter row reads as empty.
template <class Cell>
class RowsBoardView {
public:
    explicit RowsBoardView(const std::vector<std::vector<Cell>>& rows)
        : rows_(&rows), cols_(rows.empty() ? 0 : static_cast<int>(rows[0].size())) {}

    int colCount() const { return cols_; }
    int rowCount() const { return static_cast<int>(rows_->size()); }
    BlockType blockTypeAt(int x, int y) const {
        const auto& row = (*rows_)[static_cast<std::size_t>(y)];
        return static_cast<std::size_t>(x) < row.size() ? row[static_cast<std::size_t>(x)].blockType
                                                        : BlockType_None;
    }

private:
    const std::vector<std::vector<Cell>>* rows_;
    int cols_;
};

// ViewOf(board) lets every rule function take either a BoardView or rows of cells.
template <BoardView Board>
const Board& ViewOf(const Board& board) {
    return board;
}

template <class Cell>
RowsBoardView<Cell> ViewOf(const std::vector<std::vector<Cell>>& rows) {
    return RowsBoardView<Cell>(rows);
}

}  // namespace PZMGame
