// Kills a process that is busy rewriting saved boards and preferences, at
// random moments, many times over, and after every kill reads each file the
// way the game does when it starts again: every one must be there, decode,
// and hold either the generation being written or the one before it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/key_value_store.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"
#include "tests/base/kept_aside.h"
#include "tests/base/temp_folder.h"
#include "tests/crash/crash_generation.h"

namespace {
using namespace PZMGame;
namespace fs = std::filesystem;

// CI kills the writer this often; PZM_CRASH_KILLS asks for more (or fewer).
constexpr int kDefaultKills = 300;
constexpr int kLongestPauseMs = 15;

// A running crash_writer and the "begin g" lines it has printed.
class Writer {
public:
    explicit Writer(const fs::path& data) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(PZM_CRASH_WRITER, PZM_CRASH_WRITER, data.c_str(), PZM_ASSETS_DIR, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) ::close(out_);
    }

    bool started() const { return pid_ > 0 && out_ >= 0; }

    // Waits (up to a generous bound) until `count` generations have begun.
    bool WaitForBegins(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (begins_ < count && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{out_, POLLIN, 0};
            if (::poll(&ready, 1, 100) > 0 && !ReadSome()) break;
        }
        return begins_ >= count;
    }

    // SIGKILL, then everything it printed before dying. The last generation begun.
    int Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (ReadSome()) {
        }
        return lastBegun_;
    }

private:
    bool ReadSome() {
        char buffer[512];
        const ssize_t got = ::read(out_, buffer, sizeof buffer);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
            if (pending_.starts_with("begin ")) {
                lastBegun_ = std::stoi(pending_.substr(6, end - 6));
                ++begins_;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    int begins_ = 0;
    int lastBegun_ = 0;
};

// Each file's generation, or a failure naming the file that is lost or torn.
std::map<std::string, int> Generations(const fs::path& data, int begun) {
    std::map<std::string, int> found;
    for (int level = 1; level <= crash::kLevels; ++level) {
        const auto board = GameDataManager::BaseMapInfoByLevels(level);
        const std::string name = "board " + std::to_string(level);
        if (!board) {
            ADD_FAILURE() << name << " is lost or cannot be decoded";
            continue;
        }
        const auto g = crash::GenerationOfBoard(*board, level);
        if (!g) ADD_FAILURE() << name << " mixes generations";
        found[name] = g.value_or(-1);
    }
    // A played level keeps the stars of its last completed win: it may be
    // between its deal and its win only in the generation that was killed.
    for (int g = 1; g < begun; ++g) {
        const int level = crash::PlayedLevel(g);
        if (crash::PlayedLevel(begun) == level) continue;
        const auto board = GameDataManager::BaseMapInfoByLevels(level);
        if (!board) {
            ADD_FAILURE() << "played level " << level << " is lost";
            continue;
        }
        EXPECT_GE(board->starObtained, 1) << "played level " << level << " lost its stars";
        EXPECT_EQ(board->gameLevels, level);
    }
    if (const auto board = GameDataManager::BaseMapInfoByLevels(crash::PlayedLevel(begun))) {
        EXPECT_GT(board->m_blockBaseInfoList.size(), 0u) << "a half-dealt level";
    }
    // The raw decode first: opening the store would move a bad file aside.
    for (const char* name : {"playerprefs.dat", "playerprefs.dat.bak"}) {
        const auto bytes = base::ReadFileBytes(data / name);
        base::KeyValueStore::Values values;
        if (!bytes || !base::KeyValueStore::Decode(*bytes, values)) {
            ADD_FAILURE() << name << " is lost or cannot be decoded";
            return found;
        }
    }
    auto& prefs = PlayerPrefs();
    found["coinAmount"] = prefs.GetInt(PreferenceKeys::kCoinAmount, -1);
    found["useBomb"] = prefs.GetInt(PreferenceKeys::kUseBomb, -1);
    const auto text = crash::GenerationOfText(prefs.GetString(PreferenceKeys::kNickname));
    if (!text) ADD_FAILURE() << "the nickname is not one generation's";
    found["nickname"] = text.value_or(-1);
    return found;
}

TEST(CrashSafety, AKilledWriterLeavesEveryFileWholeAndOldOrNew) {
    base::testing::TempFolder data;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMs(0, kLongestPauseMs);

    const char* asked = std::getenv("PZM_CRASH_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : kDefaultKills;
    std::map<std::string, int> before;
    int survived = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        Writer writer(data.path());
        ASSERT_TRUE(writer.started());
        // The first run completes one whole generation, so every file exists.
        ASSERT_TRUE(writer.WaitForBegins(kill == 0 ? 2 : 1)) << "the writer never got going";
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        const int begun = writer.Kill();

        SetDataFolders({data.path(), data.path()});  // read afresh, as a restarted game
        const auto now = Generations(data.path(), begun);
        for (const auto& [file, g] : now) {
            EXPECT_TRUE(g == begun || g == begun - 1) << file << " holds " << g << " while " << begun << " began";
            if (before.contains(file)) {
                EXPECT_GE(g, before[file]) << file << " went back";
            }
        }
        EXPECT_EQ(base::testing::FilesKeptAside(data.path()), std::vector<std::string>{});
        if (HasFailure()) break;
        before = now;
        ++survived;
    }
    std::printf("%d kills survived\n", survived);
    SetDataFolders({".", "."});
}

}  // namespace
