// A saved board file from anywhere. The raw bytes test the sealed record
// around it; the same bytes sealed as a well-formed record reach the board
// decoding behind the checksum. Whatever decodes must encode back to a board
// that decodes the same, and must lay out and search like a dealt one.

#include <cstdint>

#include "base/byte_codec.h"
#include "fuzz/board_play.h"
#include "fuzz/fuzz_support.h"
#include "logic/saved_board_codec.h"

namespace {
void TryDecode(std::string_view bytes) {
    const auto board = PZMGame::DecodeMapInfo(bytes);
    if (!board) return;
    const auto again = PZMGame::DecodeMapInfo(PZMGame::EncodeMapInfo(*board));
    fuzz::Check(again && *again == *board, "a decoded board encodes back to itself");
    fuzz::PlayALittle(*board);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const std::string_view bytes = fuzz::AsText(data, size);
    TryDecode(bytes);
    TryDecode(base::SealRecord("PZMB", 1, bytes));
    return 0;
}
