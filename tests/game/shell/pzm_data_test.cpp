/*
 * Checks the text lookup behind PZMData::localStringByKey, which picks a language file, parses its
 * "key#text" lines and returns the text for a key. Each test writes small files into the fixture's
 * asset folder and may replace them between lookups; the last test switches to the shipped files.
 * Failures come back as empty text, so the log is what tells them apart.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "game/common/pzm_data.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

class PZMDataTest : public shelltest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        WriteAsset("Language/zh_cn.json", "play#开始\n");
        WriteAsset("Language/zh_hk.json", "play#開始\n");
        WriteAsset("Language/en.json", "play#Play\nlevelInfo#Level {0}\n");
    }
};

TEST_F(PZMDataTest, DeviceLanguageFallsBackToTheThreeFiles) {
    // Only three codes have a file of their own. "zh_tw" shares the "zh_hk" file, and whatever
    // else is reported, even an empty code, falls back to English.
    const struct {
        const char* device;
        const char* file;
        const char* text;
    } cases[] = {
        {"zh_cn", "zh_cn", "开始"}, {"zh_hk", "zh_hk", "開始"}, {"zh_tw", "zh_hk", "開始"},
        {"en", "en", "Play"},      {"fr", "en", "Play"},      {"", "en", "Play"},
        {"ZH_CN", "en", "Play"},  // codes are exact, as the host reports them
    };
    for (const auto& c : cases) {
        SetDeviceLanguage(c.device);
        base::ScopedLogCapture log;
        EXPECT_EQ(PZMData::localStringByKey("play"), c.text) << c.device;
        // The log names the file that was chosen, which separates a real "en" choice from a text
        // that merely matches.
        EXPECT_TRUE(log.Contains(std::string("current currentDeviceLanguage:-") + c.file + "-key:play"))
            << c.device;
    }
}

TEST_F(PZMDataTest, LinesAreTrimmedAndSplitAtTheFirstHashes) {
    // "title#A#B" gives "A", since the text ends at the second hash. Spaces and carriage returns
    // around a line are dropped, blank lines are skipped, and "empty#" is a valid key with empty
    // text.
    WriteAsset("Language/en.json",
               "title#A#B\n  play#Go  \r\n\n   \r\nlevelInfo#Level {0}\r\nempty#\n");
    EXPECT_EQ(PZMData::localStringByKey("title", "en"), "A");
    EXPECT_EQ(PZMData::localStringByKey("play", "en"), "Go");
    EXPECT_EQ(PZMData::localStringByKey("levelInfo", "en"), "Level {0}");
    EXPECT_EQ(PZMData::localStringByKey("empty", "en"), "");
}

TEST_F(PZMDataTest, TheFileIsReadAfreshOnEveryLookup) {
    EXPECT_EQ(PZMData::localStringByKey("play", "en"), "Play");
    WriteAsset("Language/en.json", "play#Go on\n");
    EXPECT_EQ(PZMData::localStringByKey("play", "en"), "Go on");
}

// The first two files do contain "play", yet the lookup gives nothing: one bad line or repeated
// key spoils the whole file.
TEST_F(PZMDataTest, AFaultyFileOrMissingKeyLogsAndGivesEmptyText) {
    const struct {
        const char* content;  // nullptr: no file at all
        const char* logged;
    } cases[] = {
        {"play#Play\nbroken line\n", "has no '#'"},
        {"play#Play\nplay#Again\n", "repeats the key play"},
        {"other#Text\n", "language key missing: play"},
        {nullptr, "language file missing"},
    };
    for (const auto& c : cases) {
        // Removing the file first lets the nullptr case run without any file.
        RemoveAsset("Language/en.json");
        if (c.content != nullptr) WriteAsset("Language/en.json", c.content);
        base::ScopedLogCapture log;
        EXPECT_EQ(PZMData::localStringByKey("play", "en"), "") << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST_F(PZMDataTest, TheShippedFilesHoldEveryKeyTheGameLooksUp) {
    UseShippedAssets();
    for (const char* language : {"zh_cn", "zh_hk", "en"}) {
        for (const char* key : {"levelInfo", "removeNum", "settings", "gamemode", "easy", "hard",
                                "cancel", "Save", "play", "pause", "continue"}) {
            EXPECT_FALSE(PZMData::localStringByKey(key, language).empty()) << language << " " << key;
        }
        // The level number is put in place of "{0}", so a translation without it could not show
        // the number.
        EXPECT_NE(PZMData::localStringByKey("levelInfo", language).find("{0}"), std::string::npos);
    }
}

}  // namespace
