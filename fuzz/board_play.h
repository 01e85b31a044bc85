#pragma once
// What the game does with any board it has read: lay it out, search a few
// pairs with the connection rule and take its tile extents. Shared by the
// targets whose input becomes a board (level maps, saved boards).

#include <cstddef>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "logic/board.h"
#include "logic/board_layout.h"
#include "logic/connection_rule.h"

namespace fuzz {

inline void PlayALittle(const PZMGame::MapInfo& board) {
    constexpr std::size_t kPairsSearched = 8;
    const PZMGame::CameraView view;
    const auto live = PZMGame::BlockInfoListByBaseInfo(view, board, 0.3f, 3.5f, -4.0f);
    std::vector<const PZMGame::BlockInfo*> tiles;
    for (const auto& row : live)
        for (const auto& cell : row)
            if (cell.blockType == PZMGame::BlockType_Fill) tiles.push_back(&cell);
    for (std::size_t i = 0; i + 1 < tiles.size() && i / 2 < kPairsSearched; i += 2) {
        const auto path = PZMGame::CheckToPointCanRemove(live, *tiles[i], *tiles[i + 1]);
        Check(path.empty() || path.front() == tiles[i]->blockIndex, "a path starts at the first tile");
    }
    (void)board.getLeftMarginNum();
    (void)board.getFillColNum();
    (void)board.getTopMarginNum();
    (void)board.getFillRowNum();
}

}  // namespace fuzz
