// The texts a player sees: zh_cn composes the very strings the game has
// always shown, markup and unmatched closers included; the other languages
// get their own words in the same markup; a broken file never blanks a text.
#include <gtest/gtest.h>

#include "game/common/screen_texts.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

using PZMGame::GamePropStatus;

// Adds nothing to HostFixture; it gives these tests their own suite name and brings in the asset
// and language helpers they call.
class ScreenTextsTest : public shelltest::HostFixture {};

// Whole strings are compared, so punctuation counts as much as words: the advert pacing toast has
// full-width marks, while the prop counts have an ASCII comma between the last two entries.
TEST_F(ScreenTextsTest, SimplifiedChineseComposesTheGamesOwnStringsByteForByte) {
    UseShippedAssets();
    SetDeviceLanguage("zh_cn");
    // The calls run while the table is being built, so the assets and the language must be set
    // above it. GamePropNone has no offer and gives an empty string.
    const struct {
        std::string composed;
        const char* expected;
    } cases[] = {
        {screen_texts::CaptionAndNumber("levelPill", "FFFFFF", "F6FF9C", 12),
         "<#FFFFFF>关卡:</color><#F6FF9C>12</color>"},
        {screen_texts::CaptionAndNumber("scorePill", "FFFFFF", "F6FF9C", 1250),
         "<#FFFFFF>当前分数:</color><#F6FF9C>1250</color>"},
        {screen_texts::CaptionAndNumber("resultScore", "00ABCE", "00E447", 1250),
         "<#00ABCE>分数:</color><#00E447>1250</color>"},
        {screen_texts::PropCounts(2, 2, 1),
         "<#4943ad>刷新地图:</color><b><#49b544>2</color></b> 自动消除:</color><b><#49b544>2</color></b>,"
         "炸弹消除</color><b><#49b544>1</color></b>"},
        {screen_texts::ExchangeOffer(GamePropStatus::GamePropBomb),
         "<#a82ba4><b>观看广告<b></color>兑换一次道具炸弹消除!"},
        {screen_texts::ExchangeOffer(GamePropStatus::GamePropAutoConnect),
         "<#a82ba4><b>观看广告<b></color>兑换一次道具自动消除!"},
        {screen_texts::ExchangeOffer(GamePropStatus::GamePropRefreshMap),
         "<#a82ba4><b>观看广告<b></color>兑换一次道具刷新地图!"},
        {screen_texts::ExchangeOffer(GamePropStatus::GamePropNone), ""},
        {screen_texts::TextWith("nickname", "pzm123"), "用户id:pzm123"},
        {screen_texts::Text("toastAdPacing"), "暂无广告，休息一下吧！"},
        {screen_texts::Text("toastNoRewardedAd"), "暂无激励广告!"},
        {screen_texts::Text("toastNoInterstitialAd"), "暂无插屏广告!"},
        {screen_texts::Text("toastNoAd"), "暂无广告！"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.composed, c.expected);
}

// The space after "Level" belongs to the caption and stays inside its colour tag; the number opens
// a tag of its own.
TEST_F(ScreenTextsTest, OtherLanguagesKeepTheMarkupAroundTheirOwnWords) {
    UseShippedAssets();
    SetDeviceLanguage("en");
    EXPECT_EQ(screen_texts::CaptionAndNumber("levelPill", "FFFFFF", "F6FF9C", 12),
              "<#FFFFFF>Level </color><#F6FF9C>12</color>");
    EXPECT_EQ(screen_texts::ExchangeOffer(GamePropStatus::GamePropBomb),
              "<#a82ba4><b>Watch an ad<b></color> to get one more bomb!");
    // A language change in the middle of a test must show in the very next call, so a text may not
    // be kept from the first language used.
    SetDeviceLanguage("zh_hk");
    EXPECT_EQ(screen_texts::CaptionAndNumber("levelPill", "FFFFFF", "F6FF9C", 12),
              "<#FFFFFF>關卡:</color><#F6FF9C>12</color>");
}

TEST_F(ScreenTextsTest, AMissingTextFallsBackToEnglishThenToTheKey) {
    // Each line is key#text. Only "play" is in both files, "scorePill" is in English alone and
    // "toastNoAd" is in neither, which gives one case for each step of the fallback.
    WriteAsset("Language/zh_cn.json", "play#开始\n");
    WriteAsset("Language/en.json", "play#Play\nscorePill#Score {0}\n");
    SetDeviceLanguage("zh_cn");
    EXPECT_EQ(screen_texts::Text("play"), "开始");
    EXPECT_EQ(screen_texts::CaptionAndNumber("scorePill", "FFFFFF", "F6FF9C", 5),
              "<#FFFFFF>Score </color><#F6FF9C>5</color>");
    EXPECT_EQ(screen_texts::Text("toastNoAd"), "toastNoAd");
    // With the Chinese file gone, even a key it used to hold comes from English, without another
    // SetDeviceLanguage call.
    RemoveAsset("Language/zh_cn.json");
    EXPECT_EQ(screen_texts::Text("play"), "Play");
}

// A count of n always gives n + 1 pieces, so a caller can put a number between neighbours without
// checking the size. Placeholders are looked for in order, each after the one before: in "{1}{0}"
// the {0} is found first, "{1}" stays as plain text in front of it, and nothing is left to search
// for {1}.
TEST(SplitAtPlaceholders, PiecesAroundEachNumberAndNoWordLostWhenOneIsMissing) {
    using Pieces = std::vector<std::string>;
    const struct {
        const char* text;
        int count;
        Pieces pieces;
    } cases[] = {
        {"关卡:{0}", 1, {"关卡:", ""}},
        {"Level {0} of 90", 1, {"Level ", " of 90"}},
        {"a{0}b{1}c{2}", 3, {"a", "b", "c", ""}},
        {"Score", 1, {"Score", ""}},              // no placeholder: the words stay in front
        {"a{0}b{2}", 3, {"a", "b{2}", "", ""}},   // {1} missing: the rest stays before it
        {"{1}{0}", 2, {"{1}", "", ""}},
        {"", 2, {"", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(screen_texts::SplitAtPlaceholders(c.text, c.count), c.pieces) << c.text;
}

}  // namespace
