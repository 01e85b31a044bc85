// pzm_play_script: deals a level into a data folder (as the play popup would)
// and prints a headless pzm script that plays it to the win, pair by pair in
// an order the connection rule allows.
//
//   pzm_play_script --data-dir DIR [--size WxH] [--level N|--largest]
//
// --largest (the default) picks the level with the most tiles for the screen
// size's device class. Run the script with the same --size and --data-dir.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "logic/connection_rule.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/level_map_file.h"

namespace {
using namespace PZMGame;

// The last level LargestLevel looks at, counting from 1.
constexpr int kLevels = 90;

struct Options {
    std::string dataDir;
    int width = 1080;
    int height = 1920;
    int level = 0;  // 0: the largest
};

// Steps through flag and value pairs. An unknown flag or a malformed size gives nullopt, and so
// does a missing data folder, which has no default.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--data-dir") {
            options.dataDir = value;
        } else if (flag == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2) return std::nullopt;
        } else if (flag == "--level") {
            // Text that is no number becomes 0, which picks the largest level.
            options.level = std::atoi(value.c_str());
        } else {
            return std::nullopt;
        }
    }
    // argc includes the program name, so complete pairs make it odd: "--data-dir d" gives 3. An
    // even count means a flag without its value, which the loop above does not reach.
    if (argc % 2 == 0 || options.dataDir.empty()) return std::nullopt;
    return options;
}

int TileCount(const LevelCells& cells) {
    int count = 0;
    for (const auto& row : cells)
        for (BlockType cell : row) count += cell == BlockType_Fill ? 1 : 0;
    return count;
}

// Maps that are missing or do not parse are passed over. Starting at -1 lets even a map without
// tiles count, a tie keeps the lower level, and with no readable map the answer is level 1.
int LargestLevel(int width, int height) {
    int largest = 1, most = -1;
    for (int level = 1; level <= kLevels; ++level) {
        const std::string relative = LevelMapRelativePath(DeviceClassPrefix(width, height), level);
        const auto text = base::ReadFileBytes(std::string(PZM_ASSETS_DIR) + "/" + relative);
        const auto cells = text ? ParseLevelMap(*text, relative) : std::nullopt;
        if (cells && TileCount(*cells) > most) {
            most = TileCount(*cells);
            largest = level;
        }
    }
    return largest;
}

// Random greedy orders until one clears the board.
std::optional<std::vector<std::pair<GridPoint, GridPoint>>> ClearingOrder(const MapInfo& board) {
    // The fixed seed makes a rerun on the same board try the same orders.
    std::mt19937 random(2024);
    // A greedy order can run into a dead end on a board that can be cleared, so up to 500 are
    // tried. The generator carries on between attempts, which makes them differ. Failing them all
    // does not prove the board impossible.
    for (int attempt = 0; attempt < 500; ++attempt) {
        // Each attempt empties its own copy, so a dead end leaves the dealt board intact for the
        // next one.
        BaseBlockRows rows = board.m_blockBaseInfoList;
        std::vector<std::pair<GridPoint, GridPoint>> order;
        while (true) {
            std::vector<std::pair<GridPoint, GridPoint>> options;
            std::vector<GridPoint> tiles;
            for (int y = 0; y < static_cast<int>(rows.size()); ++y)
                for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
                    if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)].blockType == BlockType_Fill)
                        tiles.push_back({x, y});
            // Clearing the last pair ends here, and a board without tiles returns an empty order
            // straight away.
            if (tiles.empty()) return order;
            auto cell = [&](GridPoint p) -> BaseBlockInfo& {
                return rows[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
            };
            // Starting j after i meets each pair once and never pairs a tile with itself. The list
            // is rebuilt for every move, because removing a pair can open paths for others.
            for (size_t i = 0; i < tiles.size(); ++i)
                for (size_t j = i + 1; j < tiles.size(); ++j)
                    if (cell(tiles[i]).animationName == cell(tiles[j]).animationName &&
                        CanConnect(rows, tiles[i], tiles[j]))
                        options.emplace_back(tiles[i], tiles[j]);
            // Tiles remain but no two of them connect, so this attempt is given up.
            if (options.empty()) break;
            const auto pick = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random)];
            for (GridPoint p : {pick.first, pick.second}) {
                // Emptying both cells lets the next CanConnect calls see the gap. A later pair may
                // depend on it, so the order holds only when played from the start.
                cell(p).blockType = BlockType_None;
                cell(p).animationName.reset();
            }
            order.push_back(pick);
        }
    }
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: pzm_play_script --data-dir DIR [--size WxH] [--level N]\n";
        return 2;
    }
    // The folders and the view have to be set before the level is dealt, since the deal goes into
    // the data folder and the map depends on the screen size.
    SetDataFolders({PZM_ASSETS_DIR, options->dataDir});
    SetCameraView({5, options->width, options->height});
    const int level = options->level > 0 ? options->level : LargestLevel(options->width, options->height);
    GameDataManager::PreloadGameMap(level);
    const auto board = GameDataManager::BaseMapInfoByLevels(level);
    // A board that could not be dealt and one for which no order was found both end as nullopt and
    // share the message below.
    const auto order = board ? ClearingOrder(*board) : std::nullopt;
    if (!order) {
        std::cerr << "pzm_play_script: level " << level << " could not be dealt or cleared\n";
        return 1;
    }
    // The script selects the level before it opens the scene, then waits before the first tap.
    std::cout << "# level " << level << ", " << order->size() << " pairs\n"
              << "setint currentGameLevel " << level << "\nscene GameScene\nwait 4\n";
    // Pairs are written in the order they were found, each as two taps and a pause, because a
    // later pair may need the gaps left by earlier ones.
    for (const auto& [a, b] : *order)
        std::cout << "tapcell " << a.x << " " << a.y << "\ntapcell " << b.x << " " << b.y << "\nwait 0.45\n";
    std::cout << "wait 2\ndump\n";
    return 0;
}
