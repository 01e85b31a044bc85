// A saved board file from anywhere. The raw bytes test the sealed record
// around it; the same bytes sealed as a well-formed record reach the board
// decoding behind the checksum. Whatever decodes must encode back to a board
// that decodes the same, and must lay out and search like a dealt one.

#include <cstdint>

#include "base/byte_codec.h"
#include "fuzz/fuzz_support.h"
#include "logic/board_layout.h"
#include "logic/connection_rule.h"
#include "logic/saved_board_codec.h"

namespace {
constexpr std::size_t kPairsSearched = 8;

void PlayALittle(const PZMGame::MapInfo& board) {
    const PZMGame::CameraView view;
    const auto live = PZMGame::BlockInfoListByBaseInfo(view, board, 0.3f, 3.5f, -4.0f);
    std::vector<const PZMGame::BlockInfo*> tiles;
    for (const auto& row : live)
        for (const auto& cell : row)
            if (cell.blockType == PZMGame::BlockType_Fill) tiles.push_back(&cell);
    for (std::size_t i = 0; i + 1 < tiles.size() && i / 2 < kPairsSearched; i += 2)
        (void)PZMGame::CheckToPointCanRemove(live, *tiles[i], *tiles[i + 1]);
    (void)board.getLeftMarginNum();
    (void)board.getFillColNum();
    (void)board.getTopMarginNum();
    (void)board.getFillRowNum();
}

void TryDecode(std::string_view bytes) {
    const auto board = PZMGame::DecodeMapInfo(bytes);
    if (!board) return;
    const auto again = PZMGame::DecodeMapInfo(PZMGame::EncodeMapInfo(*board));
    fuzz::Check(again && *again == *board, "a decoded board encodes back to itself");
    PlayALittle(*board);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const std::string_view bytes = fuzz::AsText(data, size);
    TryDecode(bytes);
    TryDecode(base::SealRecord("PZMB", 1, bytes));
    return 0;
}
