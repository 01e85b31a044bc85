// The soak: plays level after level on each device class from a fresh data
// folder, through the real game headless and a real server on loopback,
// choosing pairs by the connection rule and mixing in random taps, wrong
// pairs, props (paid by the desktop's stand-in ads when they run out),
// pauses, restarts and scene changes. The invariants are checked after every
// step.
//
// PZM_SOAK_LEVELS (default 3) sets how many levels each device class plays;
// PZM_SOAK_SEED fixes the choices (the seed used is printed either way).

#include <cstdlib>
#include <iostream>
#include <random>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "logic/level_map_file.h"
#include "tests/e2e/online/online_game_fixture.h"
#include "tests/soak/soak_invariants.h"

namespace {
using namespace PZMGame;
using PZMGame::testing::TilePair;

struct DeviceClass {
    const char* name;
    int width;
    int height;
};

// Screens of each class: tall phone (ratio 0.46), small phone (0.5625), tablet (0.75).
const DeviceClass kDevices[] = {{"tall_phone", 1125, 2436}, {"small_phone", 1080, 1920}, {"tablet", 1536, 2048}};

constexpr int kMostStepsPerLevel = 1500;
// Restarts and scene changes start the board over, so a level gets only a few.
constexpr int kResetsPerLevel = 2;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

struct Figures {
    int levelsWon = 0;
    long actions = 0;
    long pairs = 0;
    long wrongPairs = 0;
    long taps = 0;
    long props = 0;
    long adsWatched = 0;
    long pauses = 0;
    long restarts = 0;
    long sceneChanges = 0;
    long losses = 0;
};

class Soak : public onlinee2e::OnlineGameTest, public ::testing::WithParamInterface<DeviceClass> {
protected:
    Soak() {
        width_ = GetParam().width;
        height_ = GetParam().height;
    }

    void SetUp() override {
        OnlineGameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RegisterAtHome());
        UseStandInAds(0.3f);
        // The soak reads its own checks' log lines nowhere: keep the capture small.
        log_.Clear();
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    float Seconds(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random_); }

    // Loads the level's game scene unless it is already up, and starts a play.
    bool EnterLevel(int level) {
        GameSceneManager* game = manager();
        if (game == nullptr || game->gameLevels != level) {
            if (!StartLevel(level)) return false;
        }
        ExpectBoardOfThisDeviceClass(level);
        BeginPlay();
        return true;
    }

    // The live board has the shape of this device class's map of the level.
    void ExpectBoardOfThisDeviceClass(int level) {
        const std::string file = PZM_ASSETS_DIR "/" + LevelMapRelativePath(
                                                           DeviceClassPrefix(GetParam().width, GetParam().height), level);
        const auto text = base::ReadFileBytes(file);
        ASSERT_TRUE(text) << file;
        const auto cells = ParseLevelMap(*text, file);
        ASSERT_TRUE(cells) << file;
        const auto& board = manager()->m_blockInfoList;
        ASSERT_EQ(board.size(), cells->size()) << file;
        for (size_t r = 0; r < board.size(); ++r) ASSERT_EQ(board[r].size(), (*cells)[r].size()) << file;
    }

    void Check(int wonLevel = 0) {
        for (const std::string& fault : invariants_->Check(manager(), wonLevel)) ADD_FAILURE() << fault;
        log_.Clear();
    }

    // A reload of the game scene starts the play over.
    void BeginPlay() {
        if (GameSceneManager* game = manager()) {
            invariants_->PlayStarted(*game);
            lastGame_ = game;
        }
    }
    void NoticeNewPlay() {
        GameSceneManager* game = manager();
        if (game != nullptr && game != lastGame_ && game->gameStatus == GameStatus::Normal) {
            invariants_->PlayStarted(*game);
            lastGame_ = game;
        }
    }

    bool WaitForPlay() {
        return RunUntil([&] { return manager() != nullptr && manager()->gameStatus == GameStatus::Normal &&
                                     TopPopupName().empty(); },
                        1200);
    }

    std::vector<TilePair> JoinablePairs() const {
        std::vector<TilePair> pairs;
        std::vector<const LiveBlockInfo*> tiles;
        for (const auto& row : manager()->m_blockInfoList)
            for (const auto& cell : row)
                if (cell.isLiveTile()) tiles.push_back(&cell);
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j)
                if (tiles[i]->animationName == tiles[j]->animationName &&
                    CanConnect(manager()->m_blockInfoList, tiles[i]->blockIndex, tiles[j]->blockIndex))
                    pairs.push_back({tiles[i]->blockIndex, tiles[j]->blockIndex});
        return pairs;
    }

    std::optional<GridPoint> RandomLiveTile() {
        std::vector<GridPoint> tiles;
        for (const auto& row : manager()->m_blockInfoList)
            for (const auto& cell : row)
                if (cell.isLiveTile()) tiles.push_back(cell.blockIndex);
        if (tiles.empty()) return std::nullopt;
        return tiles[static_cast<size_t>(Pick(static_cast<int>(tiles.size())))];
    }

    void PlayARulePair() {
        const auto pairs = JoinablePairs();
        if (pairs.empty()) {
            UseProp("RefreshBtn");  // stuck: the reshuffle, paid by an ad if need be
            return;
        }
        PlayPair(pairs[static_cast<size_t>(Pick(static_cast<int>(pairs.size())))]);
        ++figures_.pairs;
    }

    void PlayAWrongPair() {
        const auto a = RandomLiveTile(), b = RandomLiveTile();
        if (!a || !b) return;
        TapCell(*a);
        TapCell(*b);
        Wait(0.45f);
        ++figures_.wrongPairs;
    }

    void TapAnywhere() {
        engine::Input::InjectTap(static_cast<float>(Pick(width_)), static_cast<float>(Pick(height_)));
        Frames(1);
        Wait(Seconds(0.05f, 0.5f));
        ++figures_.taps;
    }

    void UseProp(const char* button) {
        if (!Press(button)) return;
        ++figures_.props;
        if (manager() != nullptr && manager()->gamePropStatus == GamePropStatus::GamePropBomb && TopPopupName().empty()) {
            if (const auto tile = RandomLiveTile()) TapCell(*tile);
        }
        Wait(0.6f);
    }

    void ChangeScene(int level) {
        LoadScene(Pick(2) == 0 ? "LevelScene" : "HomeScene");
        Wait(Seconds(0.2f, 1.0f));
        Check();
        ASSERT_TRUE(StartLevel(level));
        BeginPlay();
        ++figures_.sceneChanges;
    }

    void DoSomething(int level) {
        ++figures_.actions;
        const int roll = Pick(100);
        if (roll < 62) return PlayARulePair();
        if (roll < 68) return PlayAWrongPair();
        if (roll < 76) return TapAnywhere();
        if (roll < 84) {
            static const char* const kProps[] = {"RefreshBtn", "AutoConnectBtn", "UseBombBtn"};
            return UseProp(kProps[Pick(3)]);
        }
        if (roll < 89) {
            if (Press("PauseBtn")) ++figures_.pauses;
            return Wait(Seconds(0.1f, 1.5f));
        }
        if (roll < 94 || resetsLeft_ == 0) return Wait(Seconds(0.1f, 1.0f));
        --resetsLeft_;
        if (roll < 97) {
            ++figures_.restarts;
            ASSERT_TRUE(StartLevel(level));
            return BeginPlay();
        }
        ChangeScene(level);
    }

    // Deals with whatever popup is up; false for one the soak does not know.
    bool AnswerPopup(const std::string& popup) {
        if (popup == "GamePausePopup") {
            Press(Pick(2) == 0 ? "GamePausePopup/ContinueBtn" : "GamePausePopup/CloseBtn");
        } else if (popup == "GameExchange") {
            desktop_->TakeCalls();
            if (Press("GameExchange/WatchAdBtn") &&
                RunUntil([&] { return TopPopupName() != "GameExchange"; }, 600)) {
                ++figures_.adsWatched;
            } else {
                Press("GameExchange/CloseBtn");  // refused for now (pacing): give up on this prop
            }
        } else if (popup == "GameLosePopup") {
            ++figures_.losses;
            Press("GameLosePopup/RestartBtn");
            WaitForPlay();
            BeginPlay();
        } else if (!Press(popup + "/CloseBtn")) {
            return false;
        }
        RunUntil([&] { return TopPopupName() != popup; }, 600);
        return true;
    }

    // Plays the level until it is won, then leaves by one of the popup's ways.
    void PlayUntilWon(int level) {
        ASSERT_TRUE(EnterLevel(level)) << "level " << level << " did not start";
        resetsLeft_ = kResetsPerLevel;
        for (int step = 0; step < kMostStepsPerLevel; ++step) {
            NoticeNewPlay();
            const std::string popup = TopPopupName();
            if (popup == "GameWinPopup") {
                Check(level);
                ++figures_.levelsWon;
                LeaveWonLevel(level);
                return;
            }
            if (!popup.empty()) {
                ASSERT_TRUE(AnswerPopup(popup)) << "a popup the soak does not know: " << popup;
            } else if (manager() == nullptr) {
                ASSERT_TRUE(StartLevel(level));
                BeginPlay();
            } else {
                DoSomething(level);
                if (HasFatalFailure()) return;
            }
            const bool cleared = manager() != nullptr && manager()->RemainingCount() == 0;
            Check(cleared || TopPopupName() == "GameWinPopup" ? level : 0);
            if (HasFailure()) return;
        }
        FAIL() << "level " << level << " was not won in " << kMostStepsPerLevel << " steps";
    }

    void LeaveWonLevel(int level) {
        Wait(Seconds(0.3f, 2.5f));  // the interstitial comes 1.5 s into the popup
        const int way = Pick(3);
        if (way == 0 && level < soak::kLevelCount) {
            Press("GameWinPopup/NextBtn");
            WaitForPlay();
            BeginPlay();
        } else if (way == 1) {
            Press("GameWinPopup/MenuBtn");
            Wait(0.8f);
        } else {
            Press("GameWinPopup/RestartBtn");
            WaitForPlay();
            BeginPlay();
        }
        Check(level);
    }

    std::mt19937 random_;
    Figures figures_;
    std::unique_ptr<soak::Invariants> invariants_;
    GameSceneManager* lastGame_ = nullptr;
    int resetsLeft_ = 0;
};

TEST_P(Soak, EveryLevelPlaysWithTheBoardTheCountsAndTheSavesWhole) {
    const int levels = std::clamp(EnvInt("PZM_SOAK_LEVELS", 3), 1, soak::kLevelCount);
    const unsigned seed = static_cast<unsigned>(EnvInt("PZM_SOAK_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("PZM_SOAK_SEED=" + std::to_string(seed));
    random_.seed(seed);
    invariants_ = std::make_unique<soak::Invariants>(data_.path());

    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayUntilWon(level);
        if (HasFailure()) break;
    }
    const Figures& f = figures_;
    std::cout << "soak " << GetParam().name << " seed " << seed << ": levels won " << f.levelsWon << " of "
              << levels << ", actions " << f.actions << " (pairs " << f.pairs << ", wrong pairs " << f.wrongPairs
              << ", taps " << f.taps << ", props " << f.props << ", ads watched " << f.adsWatched << ", pauses "
              << f.pauses << ", restarts " << f.restarts << ", scene changes " << f.sceneChanges << ", losses "
              << f.losses << "), checks " << invariants_->checks() << ", saved levels won "
              << invariants_->levelsWon() << std::endl;
    EXPECT_EQ(f.levelsWon, levels);
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, Soak, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DeviceClass>& device) { return std::string(device.param.name); });

}  // namespace
