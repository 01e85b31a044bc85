// The real game started on player folders a phone could really leave behind:
// something that cannot be read in place of each file, a disk with no room.
// The game must start, play, keep what it cannot read, and tell the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/file_read.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/saved_board_codec.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/board_solver.h"
#include "tests/e2e/pzm_process.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kNotSaved = "Progress cannot be saved right now";
// Home, the map, level 1's play popup and the game scene, each dumped (a
// toast is up for a second only).
constexpr const char* kToLevelOne =
    "frames 2\ndump\npress PlayBtn\nwait 0.2\ndump\npress btn1/Button\nwait 0.5\ndump\npress PlayBtn\nwait 4\n";

int Count(const json& list, const std::string& value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

// The most copies of the toast any one dump shows.
int MostToastsAtOnce(const std::vector<json>& dumps, const std::string& text) {
    int most = 0;
    for (const json& dump : dumps) most = std::max(most, Count(dump["toasts"], text));
    return most;
}

TEST(FileFaults, TheGameStartsAndPlaysWithAFolderInPlaceOfEachFile) {
    const struct {
        const char* file;
        bool toldToThePlayer;  // a file that keeps progress
    } cases[] = {
        {"playerprefs.dat", true},
        {"mapinfo1.txt", true},
        {"device-id", false},
        {"server.ini", false},
        {"pzm.log", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        base::testing::TempFolder data;
        fs::create_directory(data / c.file);
        { std::ofstream(data / c.file / "inside") << "kept"; }
        const e2e::PzmRun run = e2e::RunPzm(std::string(kToLevelOne) + "dump\n", data.path(), {"--lang", "en"},
                                            false, e2e::kNoServer, (data / "pzm.log").string());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 4u) << run.errors;
        const json& game = run.dumps.back();
        EXPECT_EQ(game["scene"], "GameScene");
        EXPECT_GT(game["remaining"].get<int>(), 0);
        EXPECT_EQ(MostToastsAtOnce(run.dumps, kNotSaved), c.toldToThePlayer ? 1 : 0);
        EXPECT_TRUE(fs::is_directory(data / c.file));
        EXPECT_EQ(base::ReadFileBytes(data / c.file / "inside"), "kept");
        EXPECT_FALSE(fs::exists(data / (std::string(c.file) + ".corrupt")));
        const bool logRefused = std::string(c.file) == "pzm.log";
        EXPECT_EQ(run.errors.find("cannot be opened") != std::string::npos, logRefused) << run.errors;
    }
}

TEST(FileFaults, TheLastRunsLogIsKept) {
    base::testing::TempFolder data;
    const std::string log = (data / "pzm.log").string();
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(e2e::RunPzm("frames 1\n", data.path(), {}, false, e2e::kNoServer, log).exitCode, 0);
    const auto previous = base::ReadFileBytes(data / "pzm.log.1");
    ASSERT_TRUE(previous);
    EXPECT_FALSE(previous->empty());
    EXPECT_TRUE(base::ReadFileBytes(data / "pzm.log"));
}

// Under a file-size limit a win cannot be stored: the game lives on (no
// SIGXFSZ), tells the player, keeps the old file, and the next level is dealt
// in memory and played.
TEST(FileFaults, AWinTheDiskCannotTakeIsToldAndTheNextLevelStillPlays) {
    base::testing::TempFolder data;
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
    PZMGame::SetCameraView({5, 1080, 1920});
    const std::string level1 = e2e::WinningTaps(1);
    const auto dealt = base::ReadFileBytes(PZMGame::GameDataManager::MapInfoPersistencePath(1));
    PZMGame::SetDataFolders({".", "."});
    ASSERT_TRUE(dealt);

    // No file may grow at all: no preference, board or log is written. The
    // win popup comes once the last line is over, a second after the win.
    const e2e::PzmRun run =
        e2e::RunPzm(std::string(kToLevelOne) + "dump\n" + level1 + "wait 0.2\ndump\nwait 1\npress NextBtn\nwait 4\ndump\n",
                    data.path(), {"--lang", "en"}, false, e2e::kNoServer, "off", "ulimit -f 0; ");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 6u) << run.errors;
    EXPECT_EQ(Count(run.dumps[0]["toasts"], kNotSaved), 1);  // the preferences could not be stored
    EXPECT_EQ(Count(run.dumps[3]["toasts"], kNotSaved), 0);
    const json& won = run.dumps[4];
    EXPECT_EQ(won["remaining"], 0);
    EXPECT_EQ(Count(won["toasts"], kNotSaved), 1) << won["toasts"].dump();
    const json& next = run.dumps[5];
    EXPECT_EQ(next["scene"], "GameScene");
    EXPECT_EQ(next["gameLevels"], 2);
    EXPECT_GT(next["remaining"].get<int>(), 0);
    EXPECT_EQ(base::ReadFileBytes(data / "mapinfo1.txt"), dealt);  // the old file, whole
    EXPECT_FALSE(fs::exists(data / "mapinfo2.txt"));
}

}  // namespace
