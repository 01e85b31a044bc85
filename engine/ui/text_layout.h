#pragma once
// Lays out parsed rich text with a font: line breaks ("\n", <br>, and word
// wrap inside a box width), alignment, and the boxes of links. Works in the
// font's pixels with the origin at the top-left of the text box, y down.
//
// Wrapping breaks after a space, or between two characters when either is
// CJK (Chinese lines break anywhere, but never before closing punctuation
// such as "。"); a word longer than the box breaks where it overflows. A
// wrapped Chinese paragraph never ends with one character alone on its last
// line: the line above gives it one more. Spaces at the end of a wrapped line
// do not count for alignment.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlignment {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

struct TextLayoutInput {
    const RichText* text = nullptr;
    FontAtlas* regular = nullptr;
    FontAtlas* bold = nullptr;      // may be the same as regular
    bool allBold = false;
    float boxWidth = 0;             // pixels
    float boxHeight = 0;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::Center;
    float extraLineSpacing = 0;     // pixels added between lines
};

struct PlacedGlyph {
    const FontAtlas::Glyph* glyph = nullptr;
    float x = 0;  // top-left of the bitmap
    float y = 0;
    int span = 0;  // index into RichText::spans
};

struct LinkBox {
    int link = -1;
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin, y down
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<LinkBox> links;
    int lineCount = 0;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

TextLayout LayoutText(const TextLayoutInput& input);

}  // namespace engine
