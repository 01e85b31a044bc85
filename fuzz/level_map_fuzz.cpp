// A level map file from anywhere: parsed, dealt, saved and read back, laid out
// and searched the way a play popup and the game scene would.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "logic/board_layout.h"
#include "logic/connection_rule.h"
#include "logic/deal.h"
#include "logic/level_map_file.h"
#include "logic/saved_board_codec.h"

namespace {
constexpr int kLevel = 7;
constexpr std::size_t kPairsSearched = 8;

void PlayALittle(const PZMGame::MapInfo& board) {
    const PZMGame::CameraView view;
    const auto live = PZMGame::BlockInfoListByBaseInfo(view, board, 0.3f, 3.5f, -4.0f);
    std::vector<const PZMGame::BlockInfo*> tiles;
    for (const auto& row : live)
        for (const auto& cell : row)
            if (cell.blockType == PZMGame::BlockType_Fill) tiles.push_back(&cell);
    for (std::size_t i = 0; i + 1 < tiles.size() && i / 2 < kPairsSearched; i += 2) {
        const auto path = PZMGame::CheckToPointCanRemove(live, *tiles[i], *tiles[i + 1]);
        fuzz::Check(path.empty() || path.front() == tiles[i]->blockIndex, "a path starts at the first tile");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const auto cells = PZMGame::ParseLevelMap(fuzz::AsText(data, size), "fuzz input");
    if (!cells) return 0;
    fuzz::Check(!cells->empty(), "a parsed map has a row");
    for (const auto& row : *cells) fuzz::Check(row.size() == cells->front().size(), "parsed rows are even");

    PZMGame::ShuffleRandom random(size);
    const PZMGame::MapInfo dealt = PZMGame::DealMapInfo(kLevel, *cells, random);
    const auto reread = PZMGame::DecodeMapInfo(PZMGame::EncodeMapInfo(dealt));
    fuzz::Check(reread && *reread == dealt, "a dealt board reads back unchanged");
    PlayALittle(dealt);
    return 0;
}
