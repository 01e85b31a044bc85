// Where wrapped text breaks, with the system font: Chinese lines break
// between any two characters, but no line starts with closing punctuation
// and no paragraph ends with one character alone.
#include <map>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "gfx_fixture.h"

namespace {

using gfxtest::GfxTest;

class TextWrapTest : public GfxTest {
protected:
    // The glyphs of each line, counted, for a box `chars` ideographs wide.
    std::vector<int> GlyphsPerLine(const std::string& text, float chars) {
        engine::FontAtlas* atlas = engine::Font::Default()->Atlas(40, false);
        EXPECT_NE(atlas, nullptr);
        if (atlas == nullptr) return {};
        const engine::RichText rich = engine::ParseRichText(text);
        engine::TextLayoutInput in;
        in.text = &rich;
        in.regular = atlas;
        in.bold = atlas;
        in.boxWidth = atlas->Get(U'道').advance * chars;
        in.boxHeight = 1000;
        const engine::TextLayout layout = engine::LayoutText(in);
        std::map<float, int> rows;
        for (const auto& glyph : layout.glyphs) ++rows[glyph.y];
        std::vector<int> counts;
        for (const auto& [y, count] : rows) counts.push_back(count);
        return counts;
    }
};

TEST_F(TextWrapTest, ChineseKeepsItsPunctuationAndNeverEndsOnALoneCharacter) {
    const struct {
        const char* text;
        float chars;
        std::vector<int> lines;
    } cases[] = {
        // 17 characters in a box of 16.5: "。" cannot start a line, "具。" would
        // stand alone, so "道具。" goes down.
        {"观看一段短视频，即可获得一个道具。", 16.5f, {14, 3}},
        {"观看一段短视频，即可获得一个道具。", 17.5f, {17}},
        // The comma cannot open the second line: it stays with its clause.
        {"一二三四五，六七八", 5.5f, {4, 5}},
        {"一二三四，五六七八", 5.5f, {5, 4}},
        {"一二三四五六七八九十", 5.5f, {5, 5}},
        {"一二三四五六", 5.5f, {4, 2}},
        {"一二三", 5.5f, {3}},
        // A line the text breaks itself is left as it is.
        {"一二三四<br>五", 5.5f, {4, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(GlyphsPerLine(c.text, c.chars), c.lines) << c.text;
}

}  // namespace
