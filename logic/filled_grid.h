#pragma once
// A compact board of filled and empty cells, for solvers and benchmarks that
// remove tiles by the million and want the same rule as the game.

#include <cstdint>
#include <vector>

#include "logic/board.h"

namespace PZMGame {

class FilledGrid {
public:
    FilledGrid() = default;
    FilledGrid(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows), BlockType_None) {}

    // The filled pattern of any rows of cells with a blockType field.
    template <class Cell>
    static FilledGrid FromRows(const std::vector<std::vector<Cell>>& rows) {
        const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        FilledGrid grid(cols, static_cast<int>(rows.size()));
        for (int y = 0; y < grid.rowCount(); ++y)
            for (int x = 0; x < cols && x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x)
                grid.set(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].blockType);
        return grid;
    }

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    BlockType blockTypeAt(int x, int y) const { return cells_[index(x, y)]; }
    void set(int x, int y, BlockType type) { cells_[index(x, y)] = type; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * cols_ + x); }

    int cols_ = 0;
    int rows_ = 0;
    std::vector<BlockType> cells_;
};

}  // namespace PZMGame
