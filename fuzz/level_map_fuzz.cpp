// A level map file from anywhere: parsed, dealt, saved and read back, laid out
// and searched the way a play popup and the game scene would.

#include <cstdint>

#include "fuzz/board_play.h"
#include "fuzz/fuzz_support.h"
#include "logic/deal.h"
#include "logic/level_map_file.h"
#include "logic/saved_board_codec.h"

namespace {
constexpr int kLevel = 7;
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
    fuzz::PlayALittle(dealt);
    return 0;
}
