// The whole offline road through the real binary: home, level selection,
// play popup, game, win, next level, win, back to the selection with the
// new stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/board_solver.h"
#include "tests/e2e/pzm_process.h"

namespace {

using nlohmann::json;

// Compares each JSON element with the string, so an element of another type just does not match.
bool Has(const json& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Image name of one star of a level button on the map, or an empty string if the dump has no such
// icon. The whole path is a single key with slashes in it, not a walk through nested objects.
std::string Star(const json& dump, int level, int star) {
    return dump["images"].value("Canvas/ScrollView/Viewport/Content/Map1/LevelBtns/btn" + std::to_string(level) +
                                    "/Stars/Star" + std::to_string(star) + "/Icon",
                                std::string());
}

TEST(ShellRoad, HomeToALevelWonTheNextWonAndBackToTheMapWithItsStars) {
    base::testing::TempFolder data;
    // The solver runs in this process, so the assets, data folder and camera view are set before
    // it is called, and the folders are reset once both tap lists exist. The binary is a process
    // of its own and gets its data folder as a flag.
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
    PZMGame::SetCameraView({5, 1080, 1920});
    const std::string level1 = e2e::WinningTaps(1);
    const std::string level2 = e2e::WinningTaps(2);
    ASSERT_FALSE(level1.empty() || level2.empty()) << "no deal of the first levels could be cleared";
    PZMGame::SetDataFolders({".", "."});

    // The taps are script text, pasted in between the other commands. The dumps come out as home,
    // level selection, popup, level 1, level 1 won, level 2, level 2 won and the selection again;
    // the references below rely on that order.
    const std::string script = "dump\n"
                               "press PlayBtn\nwait 0.2\n"
                               "dump\n"
                               "press btn1/Button\nwait 0.5\n"
                               "dump\n"
                               "press PlayBtn\nwait 4\n"
                               "dump\n" +
                               level1 + "wait 1\ndump\n" +
                               "press NextBtn\nwait 4\n"
                               "dump\n" +
                               level2 + "wait 1\ndump\n" +
                               "press MenuBtn\nwait 0.5\n"
                               "dump\n";
    const e2e::PzmRun run = e2e::RunPzm(script, data.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Eight dumps must exist before the references below index them.
    ASSERT_EQ(run.dumps.size(), 8u) << run.errors;
    const json& home = run.dumps[0];
    const json& levels = run.dumps[1];
    const json& popup = run.dumps[2];
    const json& game1 = run.dumps[3];
    const json& won1 = run.dumps[4];
    const json& game2 = run.dumps[5];
    const json& won2 = run.dumps[6];
    const json& back = run.dumps[7];

    EXPECT_EQ(home["scene"], "HomeScene");
    EXPECT_EQ(home["prefs"]["refreshMap"], 2);
    EXPECT_EQ(levels["scene"], "LevelScene");
    EXPECT_EQ(popup["popups"], json::array({"PlayPopup"}));
    EXPECT_EQ(popup["prefs"]["currentGameLevel"], 1);

    EXPECT_EQ(game1["scene"], "GameScene");
    EXPECT_EQ(game1["gameLevels"], 1);
    EXPECT_EQ(game1["gameStatus"], 0) << "the opening caption should be over";
    EXPECT_GT(game1["remaining"].get<int>(), 0);
    EXPECT_EQ(won1["remaining"], 0);
    EXPECT_EQ(won1["popups"].size(), 1u);
    // The score is 200 for every two of what remained in the dump taken before the taps: 36
    // remaining would give 200 * 36 / 2 = 3600.
    EXPECT_EQ(won1["currentScore"], 200 * game1["remaining"].get<int>() / 2);

    EXPECT_EQ(game2["scene"], "GameScene");
    EXPECT_EQ(game2["gameLevels"], 2);
    EXPECT_EQ(won2["remaining"], 0);

    EXPECT_EQ(back["scene"], "LevelScene");
    EXPECT_TRUE(back["popups"].empty());
    // Both won levels must show their number and a yellow first star.
    for (int level : {1, 2}) {
        EXPECT_EQ(back["labels"]["Canvas/ScrollView/Viewport/Content/Map1/LevelBtns/btn" + std::to_string(level) +
                                 "/Button/LevelText"],
                  std::to_string(level));
        EXPECT_EQ(Star(back, level, 1), "Images/Icons/Icons/Stars/Level/VRBStar-Yellow") << level;
    }
    // Level 3 is open (grey stars), level 4 still locked with its head.
    EXPECT_EQ(Star(back, 3, 1), "Images/Icons/Icons/Stars/Level/VRBStar-Gray");
    EXPECT_EQ(back["images"].value("Canvas/ScrollView/Viewport/Content/Map1/LevelBtns/btn4/Button/AnimalIcon/Icon",
                                   std::string()),
              "Images/Icons/Icons/AnimalsHead/VRBChicken");
    // The open level's button must also be listed among the buttons, not just drawn with stars.
    EXPECT_TRUE(Has(back["buttons"], "Canvas/ScrollView/Viewport/Content/Map1/LevelBtns/btn3/Button"));
}

}  // namespace
