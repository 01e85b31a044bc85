// The real game, killed (SIGKILL) at random moments while it plays and wins
// levels from the home screen on: after every kill each file it keeps must
// decode as the game reads it, no file may have been kept aside, and no level
// won before may have lost its stars. PZM_GAME_KILLS sets how many kills
// (CI: 10; the writer in tests/crash is killed 300 times more cheaply).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "base/file_read.h"
#include "base/key_value_store.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "tests/base/kept_aside.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/board_solver.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultKills = 10;
constexpr int kLevels = 4;

// Starts the headless game on the script; its output goes nowhere.
pid_t StartGame(const fs::path& script, const fs::path& data) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::setenv("PZM_LOG", "off", 1);
    ::setenv("PZM_API_BASE", "http://127.0.0.1:9/api/v1/", 1);  // a closed port: no server
    ::execl(PZM_BINARY, PZM_BINARY, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
}

// The stars of every level, as the game reads them; a failure for any file
// that does not decode.
std::vector<int> StarsAfterKill(const fs::path& data) {
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data});
    std::vector<int> stars;
    for (int level = 1; level <= kLevels; ++level) {
        const auto board = PZMGame::GameDataManager::BaseMapInfoByLevels(level);
        if (!board) ADD_FAILURE() << "level " << level << " has no board that decodes";
        stars.push_back(board ? board->starObtained : -1);
    }
    for (const char* name : {"playerprefs.dat", "playerprefs.dat.bak"}) {
        base::KeyValueStore::Values values;
        const auto bytes = base::ReadFileBytes(data / name);
        if (bytes && !base::KeyValueStore::Decode(*bytes, values)) ADD_FAILURE() << name << " does not decode";
    }
    EXPECT_EQ(base::testing::FilesKeptAside(data), std::vector<std::string>{});
    return stars;
}

TEST(KilledGame, EveryFileDecodesAndNoWonLevelLosesItsStars) {
    base::testing::TempFolder data;
    // The deals are made once, so the script knows the winning taps; a win
    // rewrites only a level's result, never its board.
    PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
    PZMGame::SetCameraView({5, 1080, 1920});
    std::string script = "press PlayBtn\nwait 0.2\npress btn1/Button\nwait 0.5\npress PlayBtn\nwait 4\n";
    for (int level = 1; level <= kLevels; ++level) {
        const std::string taps = e2e::WinningTaps(level);
        ASSERT_FALSE(taps.empty()) << level;
        script += taps + "wait 1\npress NextBtn\nwait 4\n";
    }
    const fs::path scriptFile = data / "kill-script.txt";
    std::ofstream(scriptFile) << script;

    // One whole run first: how long a play takes, and every level won.
    const auto start = Clock::now();
    int status = 0;
    ::waitpid(StartGame(scriptFile, data.path()), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::vector<int> best = StarsAfterKill(data.path());
    for (int stars : best) ASSERT_GE(stars, 1);

    const char* asked = std::getenv("PZM_GAME_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : kDefaultKills;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, whole.count());
    int survived = 0;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const pid_t game = StartGame(scriptFile, data.path());
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
        const std::vector<int> stars = StarsAfterKill(data.path());
        for (int level = 0; level < kLevels; ++level)
            EXPECT_GE(stars[static_cast<size_t>(level)], 1) << "level " << level + 1 << " lost its stars";
        if (!HasFailure()) ++survived;
    }
    std::printf("%d kills of the playing game survived\n", survived);
    PZMGame::SetDataFolders({".", "."});
}

}  // namespace
