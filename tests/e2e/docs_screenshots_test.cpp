// Writes the shell's screenshots (home, settings, the level map on a first
// start and after a dozen wins, the locked notice, a won level's play popup) for docs/ when PZM_DOCS_DIR names a folder:
//   PZM_DOCS_DIR=docs ctest -R DocsScreenshots
// (then pngquant them). Without it the test does nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/pzm_process.h"

namespace {

// Stars of the first levels won in the "after several wins" pictures.
constexpr int kWonStars[] = {3, 3, 2, 3, 1, 2, 3, 3, 2, 1, 3, 2};

void SeedWins(const std::filesystem::path& data, int width, int height) {
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data});
    PZMGame::SetCameraView({5, width, height});
    int level = 1;
    for (int stars : kWonStars) {
        PZMGame::GameDataManager::PreloadGameMap(level);
        auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(level);
        ASSERT_TRUE(board);
        board->starObtained = stars;
        board->scoreObtained = 1000 * stars;
        ASSERT_TRUE(PZMGame::GameDataManager::UpdateMapInfo(*board));
        ++level;
    }
    PZMGame::SetDataFolders({".", "."});
}

TEST(DocsScreenshots, HomeLevelsPlayPopupAndSettings) {
    const char* target = std::getenv("PZM_DOCS_DIR");
    if (target == nullptr || *target == '\0') GTEST_SKIP() << "set PZM_DOCS_DIR to write the screenshots";
    const std::filesystem::path docs = std::filesystem::absolute(target);
    for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto shot = [&](const char* name) { return "screenshot " + (docs / (std::string(name) + "-" + size + ".png")).string() + "\n"; };
        {
            base::testing::TempFolder data;
            const std::string script = "wait 1\n" + shot("home") + "press SettingsBtn\nwait 0.8\n" + shot("settings") +
                                       "press CloseBtn\nwait 0.8\npress PlayBtn\nwait 0.8\n" + shot("levels-first-start") +
                                       "press btn2/Button\nwait 0.8\n" + shot("locked-notice");
            const e2e::PzmRun run = e2e::RunPzm(script, data.path(), {"--size", size});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
        }
        {
            base::testing::TempFolder data;
            SeedWins(data.path(), w, h);
            const std::string script = "scene LevelScene\nwait 0.8\n" + shot("levels-after-wins") +
                                       "press btn3/Button\nwait 0.8\n" + shot("play-popup");
            const e2e::PzmRun run = e2e::RunPzm(script, data.path(), {"--size", size});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
        }
    }
}

}  // namespace
