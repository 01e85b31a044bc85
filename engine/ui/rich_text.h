#pragma once
// Rich-text markup of labels, parsed into styled spans.
//
// Tags understood (anything else stays in the text literally, '<' included):
//   <#RGB> <#RGBA> <#RRGGBB> <#RRGGBBAA>, <color=#..> <color="name">
//                       push a colour; </color> pops one
//   <b> </b>            bold; a counter, so "<b>a<b>b</b>" stays bold after b
//   <link="id"> </link> a link with an id (quotes optional); links are
//                       numbered in order of appearance
//   <br>                a line break
//   <i> <u> <s> <size=..> <alpha=..> and their closers: accepted, no effect
//
// The game's own strings are not always balanced: closers with nothing open
// ("</color>" after the colour was already popped) are ignored, and openers
// that are never closed last to the end of the text. A span without a colour
// is drawn in the label's own colour.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RichTextSpan {
    std::u32string text;
    std::optional<Color> color;  // none: the label's colour
    bool bold = false;
    int link = -1;               // index into RichText::linkIds, -1 = none
};

struct RichText {
    std::vector<RichTextSpan> spans;
    std::vector<std::string> linkIds;

    std::u32string plainText() const;
    std::string plainTextUtf8() const;
};

RichText ParseRichText(std::string_view markup);

// "#4943ad", "4943ad", "#FD7290FF", "#fff": the colour, or none if malformed.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
