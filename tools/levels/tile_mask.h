#pragma once
// A level's drawing: which cells of a cols x rows grid hold tiles.

#include <string>
#include <vector>

#include "logic/level_map_file.h"

namespace PZMTools {

class TileMask {
public:
    TileMask() = default;
    TileMask(int cols, int rows)
        : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows), 0) {}

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool at(int x, int y) const { return cells_[index(x, y)] != 0; }
    void set(int x, int y, bool tile) { cells_[index(x, y)] = tile ? 1 : 0; }

    int TileCount() const;

    // The same drawing without its empty edge rows and columns: the layout
    // centres the tiles anyway, and every column kept makes the cells smaller.
    TileMask Trimmed() const;

    // The same drawing with `left` and `right` empty columns beside it.
    TileMask WithEmptyColumns(int left, int right) const;

    // An even tile count for pairs: with an odd count, the tile nearest the
    // middle of the centre column (or of the board) goes, which keeps a
    // left-right mirror drawing symmetric.
    void MakeTileCountEven();

    // The map file text: "0"/"1" cells joined by commas, LF after every line.
    std::string ToCsv() const;

    // The cells as the game's reader gives them.
    PZMGame::LevelCells ToLevelCells() const;

    friend bool operator==(const TileMask&, const TileMask&) = default;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * cols_ + x); }

    int cols_ = 0;
    int rows_ = 0;
    std::vector<char> cells_;
};

}  // namespace PZMTools
