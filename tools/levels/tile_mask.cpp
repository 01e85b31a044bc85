/*
 * Derives new layouts and export formats from a grid of tiles stored row by row. Trimmed and
 * WithEmptyColumns return new masks and leave the original alone, while MakeTileCountEven changes
 * the mask in place.
 */
#include "tools/levels/tile_mask.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace PZMTools {

int TileMask::TileCount() const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), 1));
}

TileMask TileMask::Trimmed() const {
    // The bounds start inside out, so the first tile sets all four and an untouched right of -1
    // means there are no tiles; the result is then a 0 x 0 mask.
    int left = cols_, right = -1, top = rows_, bottom = -1;
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x)
            if (at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    TileMask trimmed(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) trimmed.set(x - left, y - top, at(x, y));
    return trimmed;
}

TileMask TileMask::WithEmptyColumns(int left, int right) const {
    TileMask wider(cols_ + left + right, rows_);
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x) wider.set(x + left, y, at(x, y));
    return wider;
}

// An odd count guarantees a tile to remove. In a mirrored drawing the side tiles come in pairs, so
// an odd count also means that the centre column holds one.
void TileMask::MakeTileCountEven() {
    if (TileCount() % 2 == 0) return;
    // Distances in doubled units so that a half-cell centre stays exact.
    const int centreX2 = cols_ - 1;
    const int centreY2 = rows_ - 1;
    int bestX = -1, bestY = -1;
    long bestScore = std::numeric_limits<long>::max();
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x) {
            if (!at(x, y)) continue;
            const long dx = std::labs(2L * x - centreX2);
            const long dy = std::labs(2L * y - centreY2);
            // Off the centre column counts far more than any vertical offset.
            const long score = dx * 1000 + dy;
            if (score < bestScore) {
                bestScore = score;
                bestX = x;
                bestY = y;
            }
        }
    set(bestX, bestY, false);
}

std::string TileMask::ToCsv() const {
    std::string text;
    // Exactly two characters per cell: its digit, then a comma or the line end.
    text.reserve(static_cast<std::size_t>(rows_ * cols_ * 2));
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < cols_; ++x) {
            if (x > 0) text += ',';
            text += at(x, y) ? '1' : '0';
        }
        text += '\n';
    }
    return text;
}

PZMGame::LevelCells TileMask::ToLevelCells() const {
    PZMGame::LevelCells cells(static_cast<std::size_t>(rows_));
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x)
            cells[static_cast<std::size_t>(y)].push_back(at(x, y) ? PZMGame::BlockType_Fill
                                                                  : PZMGame::BlockType_None);
    return cells;
}

}  // namespace PZMTools
