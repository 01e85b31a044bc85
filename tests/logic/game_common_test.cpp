/*
 * Converts colours to and from eight hex digits, one byte per channel, and checks MD5 digests
 * against known values. Bad input never throws here: channels are clamped, and unreadable text
 * becomes the default colour plus a log line.
 */
#include "logic/game_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/log.h"

namespace PZMGame::GameCommon {
namespace {

TEST(ColorToHex, ChannelsRoundHalfToEven) {
    struct Case {
        Color color;
        const char* hex;
    };
    for (const Case& c : {Case{{1, 1, 1, 1}, "FFFFFFFF"}, Case{{1, 0, 0, 1}, "FF0000FF"},
                          Case{{0.5f, 0.25f, 0, 0}, "80400000"},         // 127.5 -> 128, 63.75 -> 64
                          Case{{2, -1, std::nanf(""), 1}, "FF0000FF"}})  // out of range is clamped
        EXPECT_EQ(ColorToHex(c.color), c.hex);
}

TEST(HexToColor, ParsesEitherCaseAndRoundTrips) {
    const Color color = HexToColor("FF000080");
    EXPECT_FLOAT_EQ(color.r, 1);
    EXPECT_FLOAT_EQ(color.g, 0);
    EXPECT_FLOAT_EQ(color.a, 128 / 255.0f);
    EXPECT_EQ(HexToColor("ff000080"), color);
    EXPECT_EQ(HexToColor("ff000080 and more"), color);
    // The four channels follow different sequences, so swapped channels would show. The digits mix
    // upper and lower case on input, while output is always upper case.
    for (unsigned value = 0; value < 256; ++value) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02x%02X%02x%02X", value, 255 - value, value ^ 0x5A, value / 2);
        std::string upper = hex;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(ColorToHex(HexToColor(hex)), upper);
    }
}

TEST(HexToColor, BadTextGivesTransparentBlackWithALogLine) {
    for (const char* bad : {"", "FF00", "GG000080", "FF00 080", "+F000080"}) {
        base::ScopedLogCapture log;
        EXPECT_EQ(HexToColor(bad), Color{}) << bad;
        // The all-zero colour is also what valid text of eight zeros would give, so the log line
        // is what marks a failure.
        EXPECT_TRUE(log.Contains("HexToColor")) << bad;
    }
}

TEST(MD5EncryptString, DigestsTheUtf8Bytes) {
    EXPECT_EQ(MD5EncryptString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5EncryptString("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // The digest depends on the encoding: these two characters are hashed as six UTF-8 bytes.
    EXPECT_EQ(MD5EncryptString("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

}  // namespace
}  // namespace PZMGame::GameCommon
