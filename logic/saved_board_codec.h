#pragma once
// The bytes of a saved board file: one MapInfo, restored exactly (row
// structure, every row's length, absent names as absent, the four integers), in
// a sealed record with its own magic, version and checksum.

#include <optional>
#include <string>
#include <string_view>

#include "logic/board.h"

namespace PZMGame {

std::string EncodeMapInfo(const MapInfo& mapInfo);

// None when the bytes are not an intact saved board of this version.
[[nodiscard]] std::optional<MapInfo> DecodeMapInfo(std::string_view bytes);

}  // namespace PZMGame
