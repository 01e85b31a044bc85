// The writing side of the crash-safety test: rewrites saved boards and player
// preferences through the game's own functions, generation after generation,
// until it is killed. Before generation g starts it prints "begin g" (and
// flushes), so a test that kills it knows each file must hold g - 1 or g.
//
//   crash_writer <persistent-data folder>
//
// Generation g writes, in order: the saved boards of levels 1 to 3 (score g,
// every tile named after g) and the preferences coinAmount = g, useBomb = g
// and nickname = a long text naming g. A restart goes on from the last whole
// generation, the one the nickname (written last) names.

#include <cstdio>
#include <string>

#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"
#include "tests/crash/crash_generation.h"

using namespace PZMGame;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_writer <persistent-data folder> <streaming-assets folder>\n");
        return 2;
    }
    SetDataFolders({argv[2], argv[1]});
    const auto done = crash::GenerationOfText(PlayerPrefs().GetString(PreferenceKeys::kNickname));
    for (int g = done.value_or(0) + 1;; ++g) {
        std::printf("begin %d\n", g);
        std::fflush(stdout);
        for (int level = 1; level <= crash::kLevels; ++level) {
            if (!GameDataManager::UpdateMapInfo(crash::BoardOfGeneration(level, g))) return 1;
        }
        const int played = crash::PlayedLevel(g);
        GameDataManager::PreloadGameMap(played);
        auto board = GameDataManager::BaseMapInfoByLevels(played);
        if (!board) return 1;
        board->scoreObtained = g;
        board->starObtained = crash::StarsOfWin(g);
        if (!GameDataManager::UpdateMapInfo(*board)) return 1;
        PlayerPrefs().SetInt(PreferenceKeys::kCoinAmount, g);
        PlayerPrefs().SetInt(PreferenceKeys::kUseBomb, g);
        PlayerPrefs().SetString(PreferenceKeys::kNickname, crash::TextOfGeneration(g));
    }
}
