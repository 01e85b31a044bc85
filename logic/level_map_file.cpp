/*
 * Turns the text of a level file into a rectangular grid of tile and empty cells, and builds the
 * path such a file has for a screen shape and level. Parsing cuts the text into lines, each line
 * into cells, and then compares every row with the first.
 */
#include "logic/level_map_file.h"

#include "base/format.h"
#include "base/log.h"

namespace PZMGame {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The returned views point into text, which must outlive them. A blank line between two others is
// kept as an empty view.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // a blank row.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// Yields one cell more than the line has commas: "1,,1," gives fill, none, fill, none, and a blank
// line gives a single empty cell.
std::vector<BlockType> ParseRow(std::string_view line) {
    std::vector<BlockType> row;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        const std::string_view cell =
            line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        row.push_back(cell == "1" ? BlockType_Fill : BlockType_None);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return row;
}
}  // namespace

std::optional<LevelCells> ParseLevelMap(std::string_view text, std::string_view source) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const auto lines = SplitLines(text);
    if (lines.empty()) {
        base::DebugLog(base::Format("level map {0} has no line", source));
        return std::nullopt;
    }
    LevelCells cells;
    for (std::string_view line : lines) cells.push_back(ParseRow(line));
    for (std::size_t row = 1; row < cells.size(); ++row) {
        if (cells[row].size() != cells[0].size()) {
            base::DebugLog(base::Format("level map {0} rejected: line {1} has {2} cells, the first line {3}",
                                        source, row + 1, cells[row].size(), cells[0].size()));
            return std::nullopt;
        }
    }
    return cells;
}

std::string DeviceClassPrefix(int screenWidth, int screenHeight) {
    // The casts come before the division because integer division would give 0 for any portrait
    // screen. For example, 1536 x 2048 gives 0.75 (iPad) and 750 x 1334 gives about 0.56
    // (small_iPhone).
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    if (ratio > 0.7f) return "LinkMap/iPad/map_";
    if (ratio > 0.5f) return "LinkMap/small_iPhone/map_";
    return "LinkMap/iPhone/map_";
}

std::string LevelMapRelativePath(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level) + ".csv";
}

}  // namespace PZMGame
