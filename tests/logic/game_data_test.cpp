/*
 * Checks the values the game keeps between runs: settings, prop counts, coins, the last check-in
 * date, player identity and the pacing of ads. Several tests write through the game's own calls
 * and read back through raw preference keys, or the other way round, which ties both to the same
 * stored entry. The fixture gives a test fresh folders, so a count or date starts out absent
 * unless the test stores it. Restarting reopens those same folders, which separates what reached
 * the disk from what was only held in memory.
 */
#include "logic/game_data.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/log.h"
#include "logic/game_data_manager.h"
#include "logic/preference_keys.h"
#include "tests/logic/data_folder_fixture.h"

namespace PZMGame {
namespace {
namespace keys = PreferenceKeys;

// The temporary folders belong to the fixture object, so they outlive a Restart and the reopened
// store finds what the first half of the test wrote.
class GameDataTest : public testing::DataFolderTest {
protected:
    // Reopens the store from its file, as a restart of the game would.
    void Restart() { SetDataFolders({assets_.path(), data_.path()}); }
};

TEST_F(GameDataTest, FirstRunValuesAndTheyAreNotResetOnLaterRuns) {
    GameData::InitGameData();
    // The keys are spelled out rather than taken from the constants, so changing a constant, which
    // would orphan the values players already have, fails here.
    const std::pair<const char*, int> firstRun[] = {{"bgm_on", 1},     {"actionmusic_on", 1},
                                                    {"refreshMap", 2}, {"autoConnnect", 2},
                                                    {"useBomb", 1},    {"gameModel", 1}};
    for (const auto& [key, value] : firstRun) EXPECT_EQ(PlayerPrefs().GetInt(key), value) << key;
    EXPECT_FALSE(PlayerPrefs().HasKey("autoConnect"));  // two n: a different key

    // Two steps down from 2 store a real 0. The second InitGameData must tell that from a missing
    // key, or spent props would come back as 2.
    GameData::UpdateRefreshMapNum(-1);
    GameData::UpdateRefreshMapNum(-1);
    PlayerPrefs().SetInt(keys::kBgmOn, 0);
    Restart();
    GameData::InitGameData();
    EXPECT_EQ(GameData::RefreshMapNum(), 0);
    EXPECT_EQ(PlayerPrefs().GetInt(keys::kBgmOn), 0);
    EXPECT_EQ(GameData::AutoConnectNum(), 2);
    // The fallback of 1 makes this hold whether the key is absent or stored as 1; only a stored
    // value other than 1 fails it.
    EXPECT_EQ(PlayerPrefs().GetInt(keys::kShakeOn, 1), 1);
}

// Temporary files that a write killed mid-way left behind go when the folder
// is opened; the files they were replacing stay as they were.
TEST_F(GameDataTest, OpeningTheDataFolderRemovesWhatInterruptedWritesLeft) {
    PlayerPrefs().SetInt(keys::kRefreshMap, 5);
    MapInfo board;
    board.gameLevels = 3;
    board.m_blockBaseInfoList = {{BaseBlockInfo{}}};
    ASSERT_TRUE(GameDataManager::UpdateMapInfo(board));
    // Each leftover carries the name of a finished file plus a .tmp. suffix, so the clean-up has
    // to remove it without touching the file whose name it begins with.
    for (const char* name : {"playerprefs.dat.tmp.abc123", "mapinfo3.txt.tmp.Q9z_x1"})
        std::ofstream(data_ / name) << "half";
    Restart();
    // Comparing the whole listing catches a leftover that stayed as well as a finished file that
    // was removed.
    EXPECT_EQ(data_.FileNames(), (std::vector<std::string>{"mapinfo3.txt", "playerprefs.dat"}));
    EXPECT_EQ(PlayerPrefs().GetInt(keys::kRefreshMap), 5);
    EXPECT_EQ(GameDataManager::BaseMapInfoByLevels(3), board);
}

TEST_F(GameDataTest, PropCountsClampAtZeroAndLogEachChange) {
    struct Case {
        int stored, change, expected;
    };
    // Both ends are covered: 0 - 5 stays at 0, and INT32_MAX + 1 stays at INT32_MAX instead of
    // wrapping to a negative count.
    for (const Case& c :
         {Case{0, -1, 0}, Case{1, -1, 0}, Case{2, 1, 3}, Case{0, -5, 0}, Case{INT32_MAX, 1, INT32_MAX}}) {
        PlayerPrefs().SetInt(keys::kUseBomb, c.stored);
        base::ScopedLogCapture log;
        GameData::UpdateUseBombNum(c.change);
        EXPECT_EQ(GameData::UseBombNum(), c.expected) << c.stored << " " << c.change;
        // The log pairs the count after clamping with the change as requested: for 0 and -5 it
        // reads value:0 number:-5.
        EXPECT_EQ(log.lines(), std::vector<std::string>{base::Format("set key:useBomb value:{0} number:{1}",
                                                                     c.expected, c.change)});
    }
    // Nothing has stored this key in the test's fresh folder, so a missing count is taken as 0 and
    // becomes 3.
    GameData::UpdateAutoConnectNum(3);
    EXPECT_EQ(PlayerPrefs().GetInt("autoConnnect"), 3);
}

TEST_F(GameDataTest, EachPropChangesOnlyItsOwnCount) {
    const std::pair<GamePropStatus, const char*> props[] = {
        {GamePropStatus::GamePropRefreshMap, "refreshMap"},
        {GamePropStatus::GamePropAutoConnect, "autoConnnect"},
        {GamePropStatus::GamePropBomb, "useBomb"}};
    // Reads the counts in the order of props, so index i in the result belongs to props[i].
    const auto counts = [&] {
        std::vector<int> all;
        for (const auto& [prop, key] : props) all.push_back(PlayerPrefs().GetInt(key));
        return all;
    };
    for (const auto& [prop, key] : props) {
        std::vector<int> expected = counts();
        for (std::size_t i = 0; i < std::size(props); ++i)
            if (props[i].first == prop) expected[i] += 2;
        GameData::UpdatePropNum(prop, 2);
        EXPECT_EQ(counts(), expected) << key;
    }
    const std::vector<int> before = counts();
    base::ScopedLogCapture log;
    // With no prop named, the call must leave the counts alone and log nothing either.
    GameData::UpdatePropNum(GamePropStatus::GamePropNone, 5);
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameDataTest, CoinsNeverGoBelowZero) {
    EXPECT_EQ(GameDataManager::coinAmount(), 0);
    GameDataManager::updateCoinAmount(30);
    // 30 - 50 stops at 0 and the missing 20 is not carried as a debt; otherwise adding 20 below
    // would give 0, not 20.
    GameDataManager::updateCoinAmount(-50);
    EXPECT_EQ(GameDataManager::coinAmount(), 0);
    GameDataManager::updateCoinAmount(20);
    EXPECT_EQ(GameDataManager::coinAmount(), 20);
}

TEST_F(GameDataTest, CheckInOncePerLocalDate) {
    // tm_year counts from 1900 and tm_mon from 0, so month 2 is March. A tm_isdst of -1 lets
    // mktime work out daylight saving itself.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 9;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const std::time_t today = std::mktime(&noon);
    EXPECT_EQ(GameDataManager::LocalDateText(today), "2026-03-09");
    EXPECT_TRUE(GameDataManager::canCheckIn(today));
    GameDataManager::CheckIn(today);
    EXPECT_EQ(PlayerPrefs().GetString(keys::kSignInDate), "2026-03-09");
    EXPECT_FALSE(GameDataManager::canCheckIn(today + 11 * 3600));  // 23:00 the same day
    // Only 13 hours have passed, so it is the change of local date that reopens the check-in, not
    // a full day's wait.
    EXPECT_TRUE(GameDataManager::canCheckIn(today + 13 * 3600));   // 01:00 the next day
}

TEST_F(GameDataTest, IdentityAndLimitsAreStoredAsGiven) {
    GameData::UpdateNickName("玩家7");
    GameData::UpdateUserId("u-123");
    GameData::UpdateRewardlimit("30");
    GameData::UpdateInterstitialadslimit("abc");
    Restart();
    EXPECT_EQ(GameData::NickName(), "玩家7");
    EXPECT_EQ(GameData::UserId(), "u-123");
    EXPECT_EQ(GameData::Rewardlimit(), 30);
    EXPECT_EQ(GameData::Interstitialadslimit(), 0);  // not a number
    // The text is kept as given and turned into a number on reading, which is why abc survives in
    // the store while the getter returns 0.
    EXPECT_EQ(PlayerPrefs().GetString(keys::kInterstitialLimit), "abc");
    EXPECT_STREQ(GameData::appid, "2");
}

TEST_F(GameDataTest, AdPacingRefusesOnlyWhileTheGapIsShorterThanTheLimit) {
    const std::int64_t now = 1'766'000'000'000;
    struct Case {
        const char* shown;
        const char* limit;
        std::int64_t now;
        bool allowed;
    };
    // Shown times are in milliseconds and limits in seconds, so 30 means a gap of 30,000. With the
    // clock set back the gap is -20,000, which is below the limit and refuses. An empty limit acts
    // as 0, and an unreadable time acts as nothing shown.
    const Case cases[] = {
        {"", "30", now, true},  // nothing shown yet
        {"1766000000000", "30", now + 29'999, false},
        {"1766000000000", "30", now + 30'000, true},  // exactly the limit
        {"1766000000000", "0", now, true},            // limit 0
        {"1766000020000", "30", now, false},          // clock set back: still recent
        {"1766000000000", "", now + 1, true},         // no limit stored
        {"soon", "30", now, true},                    // not a time
    };
    for (const Case& c : cases) {
        PlayerPrefs().SetString(keys::kRewardShown, c.shown);
        GameData::UpdateRewardlimit(c.limit);
        EXPECT_EQ(GameData::CanShowRewardAds(c.now), c.allowed)
            << c.shown << " " << c.limit << " " << c.now - now;
    }
    // The two kinds pace independently.
    PlayerPrefs().SetString(keys::kRewardShown, "1766000000000");
    GameData::UpdateRewardlimit("30");
    // Both limits are 30, but only the reward ad has a shown time, so a shared time would wrongly
    // refuse the interstitial.
    GameData::UpdateInterstitialadslimit("30");
    EXPECT_FALSE(GameData::CanShowRewardAds(now + 1000));
    EXPECT_TRUE(GameData::CanShowInterstitailAds(now + 1000));
    PlayerPrefs().SetString(keys::kInterstitialShown, "1766000000000");
    base::ScopedLogCapture log;
    // The gap of 1,500 ms appears in the log as 1.5 seconds, beside the limit.
    EXPECT_FALSE(GameData::CanShowInterstitailAds(now + 1500));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"插屏广告时间间隔太短:1.5 最小间隔:30秒"});
}

TEST(GameDataTimestamp, MillisecondsSinceTheEpoch) {
    const std::int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    // The bounds also pin the unit: seconds would fall far below the first, microseconds far above
    // the second. The minute of slack allows for a slow machine.
    const std::int64_t stamp = GameData::Timestamp();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, before + 60'000);
}

}  // namespace
}  // namespace PZMGame
