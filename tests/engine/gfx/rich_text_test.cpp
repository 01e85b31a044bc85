// Parsing of the label markup, on the game's own strings first.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::RichText;

// Checks how label markup becomes styled text. ParseRichText turns a string into spans, Spans
// flattens those into plain values that can be compared, and ExpectSpans matches them one by one
// against a hand-written list. The tests on odd markup and link ids read the parser's plain text
// and id list directly, and the last two tests exercise the hex colour parser and the UTF-8 codec.
// The tests share no state, so they can run in any order.
struct Span {
    std::string text;
    std::optional<std::string> color;  // hex as written, none = label colour
    bool bold;
    int link;
};

// Colours come back as six lower-case hex digits whatever case the markup used, and alpha is
// dropped, so an expected value such as "f6ff9c" must be written in lower case.
std::vector<Span> Spans(const RichText& parsed) {
    std::vector<Span> out;
    for (const auto& s : parsed.spans) {
        std::optional<std::string> hex;
        if (s.color) {
            char buffer[16];
            // Channels are floats, so adding 0.5 before the cast rounds to the nearest byte.
            // Without it a value stored a hair under 246 would print as f5 instead of f6.
            std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", static_cast<int>(s.color->r * 255 + 0.5f),
                          static_cast<int>(s.color->g * 255 + 0.5f), static_cast<int>(s.color->b * 255 + 0.5f));
            hex = buffer;
        }
        out.push_back({engine::utf8::Encode(s.text), hex, s.bold, s.link});
    }
    return out;
}

void ExpectSpans(const std::string& markup, const std::vector<Span>& expected) {
    const auto actual = Spans(ParseRichText(markup));
    // A fatal check, because the loop below indexes both lists by the expected size. It returns
    // only from this helper, so the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << markup;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(markup + " span " + std::to_string(i));
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].color, expected[i].color);
        EXPECT_EQ(actual[i].bold, expected[i].bold);
        EXPECT_EQ(actual[i].link, expected[i].link);
    }
}

// The {0} placeholder is ordinary text to the parser and must come through untouched.
TEST(RichText, LevelCaption) {
    ExpectSpans("<#FFFFFF>关卡:</color><#F6FF9C>{0}</color>", {
        {"关卡:", "ffffff", false, -1},
        {"{0}", "f6ff9c", false, -1},
    });
}

// Tags that follow each other with no text between them, such as </color><b>, yield no empty span,
// which is why the list has exactly six entries.
TEST(RichText, PropCountsWithUnmatchedClosers) {
    // The stray </color> after each caption closes nothing: the captions
    // after the first fall back to the label colour.
    ExpectSpans("<#4943ad>刷新地图:</color><b><#49b544>{0}</color></b> 自动消除:</color><b><#49b544>{1}</color></b>,"
                "炸弹消除</color><b><#49b544>{2}</color></b>",
                {
                    {"刷新地图:", "4943ad", false, -1},
                    {"{0}", "49b544", true, -1},
                    {" 自动消除:", std::nullopt, false, -1},
                    {"{1}", "49b544", true, -1},
                    {",炸弹消除", std::nullopt, false, -1},
                    {"{2}", "49b544", true, -1},
                });
}

TEST(RichText, AdOfferWithRepeatedOpeningBold) {
    // "<b>" twice and never closed: bold to the end; the colour ends at </color>.
    ExpectSpans("<#a82ba4><b>观看广告<b></color>兑换一次道具炸弹消除!", {
        {"观看广告", "a82ba4", true, -1},
        {"兑换一次道具炸弹消除!", std::nullopt, true, -1},
    });
}

TEST(RichText, ScoreLine) {
    ExpectSpans("<#00ABCE>分数:</color><#00E447>1250</color>", {
        {"分数:", "00abce", false, -1},
        {"1250", "00e447", false, -1},
    });
}

// A link id may stand in double quotes, single quotes or none. A span stores the index into
// linkIds rather than the id itself, so id "1" appears as link 0 and id "2" as link 1; -1 means no
// link.
TEST(RichText, LinksKeepTheirIdsInOrder) {
    const RichText parsed = ParseRichText("阅读<link=\"1\">用户协议</link>和<link='2'>隐私政策</link>及<link=3>x</link>");
    EXPECT_EQ(parsed.linkIds, (std::vector<std::string>{"1", "2", "3"}));
    ExpectSpans("阅读<link=\"1\">用户协议</link>和<link=\"2\">隐私政策</link>", {
        {"阅读", std::nullopt, false, -1},
        {"用户协议", std::nullopt, false, 0},
        {"和", std::nullopt, false, -1},
        {"隐私政策", std::nullopt, false, 1},
    });
}

TEST(RichText, OddMarkupStaysReadable) {
    struct Case {
        std::string markup;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"a < b and c > d", "a < b and c > d"},            // not tags
        {"<foo>x</foo>", "<foo>x</foo>"},                  // unknown tags are text
        {"<#zzzzzz>x", "<#zzzzzz>x"},                      // a malformed colour is text
        {"</b></color></link>plain", "plain"},             // closers with nothing open
        {"x<", "x<"},                                      // cut-off tag
        {"<<b>bold</b>", "<bold"},                         // the first '<' is text
        {"line<br>break", "line\nbreak"},
        {"<color=red>r</color><color=#00ff00>g</color>", "rg"},
        {"<i>i</i><u>u</u><size=40>s</size>", "ius"},      // accepted, no effect
    };
    // Only the visible text is compared here, so a tag that is accepted without effect and one
    // that changes colour look the same: both simply vanish.
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup).plainTextUtf8(), c.plain) << c.markup;
}

TEST(RichText, HexColours) {
    struct Case {
        std::string text;
        std::optional<Color> color;
    };
    // Six or eight digits give one byte per pair, with or without the '#': FD, 72, 90 are 253,
    // 114, 144. In the three and four digit forms each digit is doubled, so the final 8 of #0008
    // becomes 88 hex, which is 136. Five digits or a non-hex letter give no colour.
    const std::vector<Case> cases = {
        {"#FD7290", Color::FromBytes(253, 114, 144)},
        {"FD7290FF", Color::FromBytes(253, 114, 144, 255)},
        {"#fff", Color::FromBytes(255, 255, 255)},
        {"#0008", Color::FromBytes(0, 0, 0, 136)},
        {"#12345", std::nullopt},
        {"#GGGGGG", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseHexColor(c.text), c.color) << c.text;
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split in two because a hex escape takes every hex digit after it, and the b
    // would otherwise be read as part of \xff. Each bad byte yields its own U+FFFD, and decoding
    // picks up again at the next byte.
    EXPECT_EQ(engine::utf8::Decode("a\xff" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(engine::utf8::Decode("\xe5\x85"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
    EXPECT_EQ(engine::utf8::Decode("\xc0\xaf"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    EXPECT_EQ(engine::utf8::Encode(engine::utf8::Decode("关卡 12")), "关卡 12");
}

}  // namespace
