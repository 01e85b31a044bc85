// pzm, for now: deals one level from the level map files and prints the board,
// the way the game will deal it on first play. The window comes later.
//
//   pzm [--assets DIR] [--level N] [--screen WIDTHxHEIGHT] [--seed S]

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/log.h"
#include "logic/deal.h"
#include "logic/level_map_file.h"
#include "logic/pzm_extensions.h"

namespace {

struct Options {
    std::string assets = PZM_ASSETS_DIR;
    int level = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::optional<unsigned long long> seed;
};

int Usage() {
    std::fputs("usage: pzm [--assets DIR] [--level N] [--screen WIDTHxHEIGHT] [--seed S]\n", stderr);
    return 2;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (flag == "--assets") {
            options.assets = value;
        } else if (flag == "--level") {
            options.level = std::atoi(value);
        } else if (flag == "--screen") {
            if (std::sscanf(value, "%dx%d", &options.screenWidth, &options.screenHeight) != 2)
                return std::nullopt;
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else {
            return std::nullopt;
        }
    }
    if (options.level < 1 || options.screenWidth <= 0 || options.screenHeight <= 0) return std::nullopt;
    return options;
}

// One letter per animal: A for the first of the fixed list, and on.
char Letter(const std::optional<std::string>& name) {
    if (!name) return '?';
    const auto& names = PZMGame::AnimalNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == *name) return static_cast<char>(i < 26 ? 'A' + i : 'a' + (i - 26));
    return '?';
}

void Print(const PZMGame::MapInfo& map, const std::string& file) {
    using namespace PZMGame;
    const int tiles = PZMExtensions::NeedFillBlockNum(map.m_blockBaseInfoList);
    const auto ranking = PZMExtensions::AnimationNameInvertedOrder(map.m_blockBaseInfoList);
    std::printf("Level %d  (%s)  %d tiles, %zu animals\n\n", map.gameLevels, file.c_str(), tiles,
                ranking.size());
    for (const auto& row : map.m_blockBaseInfoList) {
        std::fputs("  ", stdout);
        for (const auto& cell : row)
            std::printf(" %c", cell.blockType == BlockType_Fill ? Letter(cell.animationName) : '.');
        std::fputc('\n', stdout);
    }
    std::fputc('\n', stdout);
    for (const auto& entry : ranking)
        std::printf("  %c %-11s x%s\n", Letter(entry[0]), entry[0].c_str(), entry[1].c_str());
}

}  // namespace

int main(int argc, char** argv) {
    base::SetLogSink(base::StderrLogSink());
    const auto options = ParseOptions(argc, argv);
    if (!options) return Usage();

    const std::string file = PZMGame::LevelMapRelativePath(
        PZMGame::DeviceClassPrefix(options->screenWidth, options->screenHeight), options->level);
    const auto bytes = base::ReadFileBytes(std::string(options->assets) + "/" + file);
    if (!bytes) {
        std::fprintf(stderr, "pzm: cannot read %s under %s\n", file.c_str(), options->assets.c_str());
        return 1;
    }
    const auto cells = PZMGame::ParseLevelMap(*bytes, file);
    if (!cells) return 1;

    PZMGame::ShuffleRandom random =
        options->seed ? PZMGame::ShuffleRandom(*options->seed) : PZMGame::FreshShuffleRandom();
    Print(PZMGame::DealMapInfo(options->level, *cells, random), file);
    return 0;
}
