#pragma once
// Level map files: which cells of a level hold tiles, one file per level and
// device class under the streaming-assets folder ("LinkMap/iPad/map_12.csv").
//
// Plain text, one line per board row, top row first. Lines end with CR LF, LF or
// CR, and a break after the last line adds no row; a UTF-8 byte-order mark is
// skipped. Each line is cut at every comma; empty cells count (",," and a
// trailing comma make empty cells). A cell is a tile only when its whole text is
// "1": nothing is trimmed, so " 1" is empty.
//
// Every line must have as many cells as the first. A ragged file is rejected
// with a log line rather than padded: padding would silently invent a shape the
// designer never drew, and the shipped files are linted to be rectangular.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/board.h"

namespace PZMGame {

// The tile pattern of a level: rows of cells, all of one length.
using LevelCells = std::vector<std::vector<BlockType>>;

// The cells of a level map text, or none (with a log line naming `source`) when
// the text has no line or its lines differ in length.
[[nodiscard]] std::optional<LevelCells> ParseLevelMap(std::string_view text, std::string_view source);

// The file prefix of the device class of a screen, by width / height in single
// precision: above 0.7 a tablet, above 0.5 a small phone, else a tall phone. A
// ratio exactly on a threshold takes the narrower class.
std::string DeviceClassPrefix(int screenWidth, int screenHeight);

// prefix + level in decimal + ".csv", e.g. "LinkMap/iPhone/map_7.csv".
std::string LevelMapRelativePath(std::string_view prefix, int level);

}  // namespace PZMGame
