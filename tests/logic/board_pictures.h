#pragma once
// Live boards drawn as text for tests: one string per row, one character per
// cell; '.' is empty, any other character is a tile whose animal is that letter.

#include <string>
#include <vector>

#include "logic/board.h"

namespace PZMGame::testing {

inline BlockRows LiveBoard(const std::vector<std::string>& picture) {
    BlockRows rows;
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        auto& row = rows.emplace_back();
        for (int x = 0; x < static_cast<int>(picture[static_cast<std::size_t>(y)].size()); ++x) {
            BlockInfo cell;
            const char c = picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c != '.') {
                cell.blockType = BlockType_Fill;
                cell.animationName = std::string(1, c);
            }
            cell.blockIndex = {x, y};
            row.push_back(cell);
        }
    }
    return rows;
}

inline const BlockInfo& Cell(const BlockRows& rows, GridPoint p) {
    return rows[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)];
}

inline void RemoveTile(BlockRows& rows, GridPoint p) {
    auto& cell = rows[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)];
    cell.blockType = BlockType_None;
    cell.removed = true;
    cell.animationName.reset();
}

}  // namespace PZMGame::testing
