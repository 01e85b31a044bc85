#pragma once
// The shipped level map with the most tiles, for benchmarks that want the
// heaviest board the game deals.

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/file_read.h"
#include "logic/level_map_file.h"

namespace PZMGame {

struct NamedCells {
    std::string name;
    LevelCells cells;
};

inline int TileCount(const LevelCells& cells) {
    int count = 0;
    for (const auto& row : cells)
        count += static_cast<int>(std::count(row.begin(), row.end(), BlockType_Fill));
    return count;
}

// The level map with the most tiles among the shipped ones; a holed 12 x 11
// block when no level files are there yet.
inline NamedCells LargestLevel() {
    NamedCells best;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::path(PZM_ASSETS_DIR) / "LinkMap";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.path().extension() != ".csv") continue;
        auto bytes = base::ReadFileBytes(entry.path());
        auto cells = bytes ? ParseLevelMap(*bytes, entry.path().string()) : std::nullopt;
        if (cells && TileCount(*cells) > TileCount(best.cells))
            best = {std::filesystem::relative(entry.path(), root).string(), *cells};
    }
    if (!best.cells.empty()) return best;
    best.name = "built-in 12x11 block with holes";
    for (int y = 0; y < 11; ++y) {
        auto& row = best.cells.emplace_back();
        for (int x = 0; x < 12; ++x)
            row.push_back((x % 4 == 1 && y % 3 == 1) ? BlockType_None : BlockType_Fill);
    }
    return best;
}

}  // namespace PZMGame
