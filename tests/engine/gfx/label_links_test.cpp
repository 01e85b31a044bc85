// Link hit-testing on rich-text labels, through the main camera.

#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/label.h"
#include "gfx_fixture.h"

namespace {

using engine::Vec2;
using gfxtest::GfxTest;

class LabelLinksTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        MakeCamera();
        canvas_ = MakeCanvas();
    }

    engine::Label* MakeLabel(const std::string& text, Vec2 size, engine::TextAlignment alignment) {
        engine::GameObject* object = MakeUi("Label", canvas_, {0, 0}, size);
        auto* label = object->AddComponent<engine::Label>();
        label->text = text;
        label->fontSize = 60;
        label->alignment = alignment;
        return label;
    }

    // The link ids met while sweeping a row of screen points from left to
    // right, with consecutive repeats collapsed ("" = no link).
    std::vector<std::string> Sweep(const engine::Label& label, float screenY) {
        std::vector<std::string> seen;
        for (float x = 0; x < 540; x += 2) {
            const int index = label.FindIntersectingLink({x, screenY});
            const std::string id = index < 0 ? "" : label.linkId(index);
            if (seen.empty() || seen.back() != id) seen.push_back(id);
        }
        return seen;
    }

    engine::GameObject* canvas_ = nullptr;
};

TEST_F(LabelLinksTest, PolicyLinksAreFoundInOrder) {
    auto* label = MakeLabel("阅读<link=\"1\">用户协议</link>和<link=\"2\">隐私政策</link>", {1000, 120},
                            engine::TextAlignment::Center);
    app().Step(1);
    const float y = ScreenCentre(label->gameObject()).y;
    EXPECT_EQ(Sweep(*label, y), (std::vector<std::string>{"", "1", "", "2", ""}));
    // Above the text line nothing is a link.
    EXPECT_EQ(Sweep(*label, y - 50), (std::vector<std::string>{""}));
    EXPECT_EQ(label->linkIds(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(label->linkId(5), "");
}

TEST_F(LabelLinksTest, HitTestingFollowsTheObjectsPlacement) {
    auto* label = MakeLabel("<link=\"7\">ABCDEFGH</link>", {600, 120}, engine::TextAlignment::Left);
    app().Step(1);
    const float y = ScreenCentre(label->gameObject()).y;
    ASSERT_EQ(Sweep(*label, y), (std::vector<std::string>{"", "7", ""}));

    // Moved right and scaled to half: the link moves and shrinks with it.
    auto findSpan = [&](float row) {
        float first = -1, last = -1;
        for (float x = 0; x < 540; x += 1) {
            if (label->FindIntersectingLink({x, row}) >= 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return std::pair<float, float>(first, last);
    };
    const auto before = findSpan(y);
    label->gameObject()->localScale = {0.5f, 0.5f, 1};
    app().Step(1);
    const auto after = findSpan(ScreenCentre(label->gameObject()).y);
    EXPECT_NEAR(after.second - after.first, (before.second - before.first) / 2, 3);
    // Scaled to nothing (a popup before it opens): no link anywhere.
    label->gameObject()->localScale = {0, 0, 1};
    app().Step(1);
    EXPECT_EQ(label->FindIntersectingLink({270, 480}), -1);
}

TEST_F(LabelLinksTest, WrappedLinkIsFoundOnBothLines) {
    // A box too narrow for the text: the link wraps onto a second line.
    auto* label = MakeLabel("前<link=\"9\">一二三四五六七八九十</link>", {420, 300}, engine::TextAlignment::TopLeft);
    app().Step(1);
    ASSERT_EQ(label->lineCount(), 2);
    const auto corners = label->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const float top = engine::Camera::main()->WorldToScreenPoint(corners[1]).y;
    // 60 canvas units a line at 0.5 px per unit: lines near 15 and 45 px below the top.
    bool firstLine = false, secondLine = false;
    for (float x = 0; x < 540; x += 2) {
        firstLine = firstLine || label->FindIntersectingLink({x, top + 15}) == 0;
        secondLine = secondLine || label->FindIntersectingLink({x, top + 48}) == 0;
    }
    EXPECT_TRUE(firstLine);
    EXPECT_TRUE(secondLine);
}

TEST_F(LabelLinksTest, MixedScriptLayoutHasNoMissingGlyphs) {
    // Chinese, Latin, digits and ':' all come from the font (none falls back
    // to the "missing" box), and bold text is wider than regular.
    auto* regular = MakeLabel("关卡:12 Level", {2000, 120}, engine::TextAlignment::Left);
    auto* bold = MakeLabel("<b>关卡:12 Level</b>", {2000, 120}, engine::TextAlignment::Left);
    app().Step(1);
    EXPECT_EQ(regular->plainText(), "关卡:12 Level");
    EXPECT_GT(regular->preferredSize().x, 0);
    EXPECT_GT(bold->preferredSize().x, regular->preferredSize().x);
    auto font = engine::Font::Default();
    engine::FontAtlas* atlas = font->Atlas(30, false);
    ASSERT_NE(atlas, nullptr);
    for (char32_t c : std::u32string(U"关卡:12Lvl分数炸弹")) EXPECT_EQ(atlas->Get(c).face, 0) << static_cast<int>(c);
}

TEST_F(LabelLinksTest, TextOutsideTheShippedFontComesFromTheSystemFont) {
    // The game's texts are all in the shipped subset; a nickname in other
    // characters is drawn by the whole system font behind it, not as boxes.
    auto font = engine::Font::Default();
    ASSERT_EQ(font->files().size(), 2u);
    EXPECT_NE(font->files().front().find("assets/Fonts/"), std::string::npos);
    engine::FontAtlas* atlas = font->Atlas(30, false);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Get(U'A').face, 0);
    const engine::FontAtlas::Glyph& rare = atlas->Get(U'\u9F98');  // not in any text of the game
    EXPECT_EQ(rare.face, 1);
    EXPECT_NE(rare.texture, nullptr);
    EXPECT_EQ(atlas->Get(U'\U0001F600').face, -1);  // in no font: the first file's box
}

}  // namespace
