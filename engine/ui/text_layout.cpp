/*
 * Breaks rich text into lines and turns them into glyph positions and link boxes, with y growing
 * downward from the top of the box. LayoutText has BreakLines build the lines, then offsets each
 * one by the alignment. Until then an item's x is relative to its own line, so characters can be
 * moved between lines as long as Repen and MeasureWidth run again on the lines they touch. The
 * result keeps pointers to the atlases' glyphs.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// The ranges take in CJK punctuation and full-width forms too (。 is U+3002), so callers test for
// closing punctuation separately.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that closes a clause: it never starts a line.
bool IsClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view kClosing = U"。，、；：？！）」』》〉】〕…—．,.;:?!)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

struct Item {
    char32_t c;
    int span;
    FontAtlas* atlas;
    const FontAtlas::Glyph* glyph;
    float x = 0;  // pen position in the line
};

struct Line {
    std::vector<Item> items;
    float width = 0;  // without trailing spaces
    bool wrapped = false;  // begun by a wrap, not by the text's own line break
};

// Trailing spaces are left out so that they do not shift centred or right-aligned lines; a line of
// spaces alone measures 0.
float MeasureWidth(const std::vector<Item>& items) {
    size_t end = items.size();
    while (end > 0 && items[end - 1].c == U' ') --end;
    return end == 0 ? 0 : items[end - 1].x + items[end - 1].glyph->advance;
}

// Re-pens a line from x = 0 (after moving items to a new line).
void Repen(std::vector<Item>& items) {
    float x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && items[i].atlas == items[i - 1].atlas) {
            x += items[i].atlas->Kerning(*items[i - 1].glyph, items[i - 1].c, *items[i].glyph, items[i].c);
        }
        items[i].x = x;
        x += items[i].glyph->advance;
    }
}

// A run of spaces breaks only after its last space, so the spaces stay on the upper line.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (before == U' ' && after != U' ') return true;
    return (IsCjk(before) || IsCjk(after)) && after != U' ' && !IsClosingPunctuation(after);
}

// Index at which the line may be split (first item of the next line) when
// `next` does not fit after it: the latest break, up to just before `next`,
// or 0 when there is none.
size_t BreakPoint(const std::vector<Item>& items, char32_t next) {
    if (MayBreakBetween(items.back().c, next)) return items.size();
    for (size_t i = items.size(); i-- > 1;)
        if (MayBreakBetween(items[i - 1].c, items[i].c)) return i;
    return 0;
}

// A wrapped Chinese paragraph does not end on one character alone (with its
// closing punctuation): the line above hands down its last character too.
void AvoidLoneLastCharacter(std::vector<Line>& lines) {
    // A line begun by the text's own line break is left alone, since pulling a character down
    // would cross that break.
    if (lines.size() < 2 || !lines.back().wrapped) return;
    std::vector<Item>& last = lines.back().items;
    std::vector<Item>& above = lines[lines.size() - 2].items;
    const auto letters = std::count_if(last.begin(), last.end(), [](const Item& item) {
        return item.c != U' ' && !IsClosingPunctuation(item.c);
    });
    if (letters != 1 || !IsCjk(last.front().c)) return;
    // Three items are needed so the line above keeps at least two. Its last one must not be
    // closing punctuation, which would then start a line. Example: 今天天气 / 好。 becomes 今天天 / 气好。
    if (above.size() < 3 || !IsCjk(above.back().c) || IsClosingPunctuation(above.back().c)) return;
    last.insert(last.begin(), above.back());
    above.pop_back();
    Repen(above);
    Repen(last);
    lines[lines.size() - 2].width = MeasureWidth(above);
    lines.back().width = MeasureWidth(last);
}

std::vector<Line> BreakLines(const TextLayoutInput& in) {
    std::vector<Line> lines(1);
    float pen = 0;
    for (size_t s = 0; s < in.text->spans.size(); ++s) {
        const RichTextSpan& span = in.text->spans[s];
        // Bold spans fall back to the regular atlas when no bold one is given.
        FontAtlas* atlas = (span.bold || in.allBold) && in.bold ? in.bold : in.regular;
        for (char32_t c : span.text) {
            if (c == U'\n') {
                lines.back().width = MeasureWidth(lines.back().items);
                // Must run before the new line is added, because it looks at the last two lines.
                AvoidLoneLastCharacter(lines);
                lines.emplace_back();
                pen = 0;
                continue;
            }
            if (c == U'\r') continue;
            Item item{c, static_cast<int>(s), atlas, &atlas->Get(c)};
            auto& items = lines.back().items;
            if (!items.empty() && items.back().atlas == atlas) {
                pen += atlas->Kerning(*items.back().glyph, items.back().c, *item.glyph, c);
            }
            // A space never wraps, it hangs past the edge. An empty line takes any character, so a
            // box narrower than one glyph still gets one per line.
            const bool overflows = in.wrap && in.boxWidth > 0 && c != U' ' && !items.empty() &&
                                   pen + item.glyph->advance > in.boxWidth + 0.01f;
            if (overflows) {
                size_t split = BreakPoint(items, c);
                // A word longer than the box has no break, so it is cut just before this
                // character.
                if (split == 0) split = items.size();
                // Example: when "e" does not fit after "ab cd", the split is 3: "ab " stays and
                // "cd" moves down, to be followed by "e".
                std::vector<Item> moved(items.begin() + static_cast<long>(split), items.end());
                items.erase(items.begin() + static_cast<long>(split), items.end());
                lines.back().width = MeasureWidth(items);
                while (!moved.empty() && moved.front().c == U' ') moved.erase(moved.begin());
                lines.emplace_back();
                lines.back().wrapped = true;
                lines.back().items = std::move(moved);
                Repen(lines.back().items);
                auto& fresh = lines.back().items;
                pen = fresh.empty() ? 0 : fresh.back().x + fresh.back().glyph->advance;
            }
            item.x = pen;
            lines.back().items.push_back(item);
            pen += item.glyph->advance;
        }
    }
    lines.back().width = MeasureWidth(lines.back().items);
    AvoidLoneLastCharacter(lines);
    return lines;
}

}  // namespace

TextLayout LayoutText(const TextLayoutInput& in) {
    TextLayout out;
    if (in.text == nullptr || in.regular == nullptr) return out;
    const std::vector<Line> lines = BreakLines(in);

    const float ascent = static_cast<float>(in.regular->ascent());
    const float lineHeight = static_cast<float>(in.regular->lineSkip()) + in.extraLineSpacing;
    // Extra spacing counts only between lines: 3 lines with skip 40, extra 5, ascent 30 and
    // descent 10 give 45 * 2 + 40 = 130.
    const float textHeight = lineHeight * static_cast<float>(lines.size() - 1) + ascent +
                             static_cast<float>(in.regular->descent());
    out.lineCount = static_cast<int>(lines.size());
    out.height = textHeight;

    // Relies on TextAlignment listing its values in rows of three: value 5 is column 2, row 1, so
    // right and middle.
    const int column = static_cast<int>(in.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(in.alignment) / 3;     // 0 top, 1 middle, 2 bottom
    // Text taller than the box gets a negative top when middle or bottom aligned, and so starts
    // above the box.
    const float top = row == 0 ? 0 : row == 1 ? (in.boxHeight - textHeight) / 2 : in.boxHeight - textHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        out.width = std::max(out.width, line.width);
        const float left = column == 0 ? 0 : column == 1 ? (in.boxWidth - line.width) / 2 : in.boxWidth - line.width;
        const float lineTop = top + lineHeight * static_cast<float>(li);
        const float baseline = lineTop + ascent;
        for (const Item& item : line.items) {
            const int link = in.text->spans[static_cast<size_t>(item.span)].link;
            if (link >= 0) {
                const float x = left + item.x;
                // Neighbouring glyphs of one link on one line share a box; a link that wraps gets
                // one box per line.
                if (!out.links.empty() && out.links.back().link == link && out.links.back().y == lineTop) {
                    out.links.back().width = x + item.glyph->advance - out.links.back().x;
                } else {
                    out.links.push_back({link, x, lineTop, item.glyph->advance, lineHeight});
                }
            }
            // Skipped only after the link step, so glyphs without a texture still widen the link's
            // box.
            if (item.glyph->texture == nullptr) continue;
            // Subtracting the item's own atlas ascent puts regular and bold glyphs on one baseline
            // even when their ascents differ.
            out.glyphs.push_back({item.glyph, left + item.x,
                                  baseline - static_cast<float>(item.atlas->ascent()), item.span});
        }
    }
    return out;
}

}  // namespace engine
