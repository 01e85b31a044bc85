/*
 * Turns label markup into spans of text that share one colour, boldness and link. The parser
 * decodes the markup to code points and walks it once: a recognised tag changes the style state
 * and disappears, while everything else is emitted as text in the style current at that moment.
 * Whether a tag is recognised is decided from its whole body, so a malformed one stays visible
 * instead of failing the parse. The hex colour reader is shared by the markup and outside callers.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

#include "base/hex.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Matches exactly, so callers pass the name in lower case.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::black()},
        {"white", Color::white()},
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},
        {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color::FromBytes(255, 128, 0)},
        {"purple", Color::FromBytes(160, 32, 240)},
    };
    for (const Named& n : kNames) {
        if (n.name == name) return n.color;
    }
    return std::nullopt;
}

// Strips one pair of matching quotes. The size check keeps a lone quote character from counting as
// both ends.
std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII text can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The styling state while walking the markup.
struct StyleStack {
    // The innermost open colour is last, so a closer brings back the one around it.
    std::vector<Color> colors;
    int boldDepth = 0;
    // Indices into linkIds for the links now open, innermost last.
    std::vector<int> links;
};

// NotATag makes Run emit the '<' as text and go on with the next character, so the rest of the
// rejected tag follows as ordinary text.
enum class TagEffect { NotATag, Applied, LineBreak };

// Good for one Run, which moves the result out.
class Parser {
public:
    explicit Parser(std::string_view markup) : text_(utf8::Decode(markup)) {}

    RichText Run() {
        size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == U'<') {
                const size_t close = TagEnd(i);
                // In "a<<b>c" the first '<' meets another before any '>', so it is plain text, and
                // the second still opens a bold tag.
                if (close != std::u32string::npos) {
                    const std::string body = utf8::Encode(text_.substr(i + 1, close - i - 1));
                    const TagEffect effect = ApplyTag(body);
                    if (effect != TagEffect::NotATag) {
                        // Goes through Emit so that the break carries the current style and does
                        // not split a span.
                        if (effect == TagEffect::LineBreak) Emit(U'\n');
                        i = close + 1;
                        continue;
                    }
                }
            }
            Emit(text_[i]);
            ++i;
        }
        return std::move(result_);
    }

private:
    // Index of the '>' closing a tag opened at `open`; npos when another '<'
    // or the end of the text comes first.
    size_t TagEnd(size_t open) const {
        for (size_t k = open + 1; k < text_.size(); ++k) {
            if (text_[k] == U'>') return k;
            if (text_[k] == U'<') return std::u32string::npos;
        }
        return std::u32string::npos;
    }

    // Changes style_ only once the tag is accepted. Tag names are matched in lower case, but link
    // ids keep their case.
    TagEffect ApplyTag(const std::string& body) {
        if (body.empty()) return TagEffect::NotATag;
        if (body.front() == '#') {
            auto color = ParseHexColor(body);
            if (!color) return TagEffect::NotATag;
            style_.colors.push_back(*color);
            return TagEffect::Applied;
        }
        const size_t equals = body.find('=');
        const std::string name = Lowered(body.substr(0, equals));
        // A view into body, which outlives this call; the link id is copied from it into linkIds.
        const std::string_view value =
            equals == std::string::npos ? std::string_view{} : StripQuotes(std::string_view(body).substr(equals + 1));

        if (name == "color" && equals != std::string::npos) {
            auto color = !value.empty() && value.front() == '#' ? ParseHexColor(value) : NamedColor(Lowered(value));
            // A bad colour pushes nothing, and the opener shows up as text.
            if (!color) return TagEffect::NotATag;
            style_.colors.push_back(*color);
            return TagEffect::Applied;
        }
        if (name == "/color") {
            if (!style_.colors.empty()) style_.colors.pop_back();
            return TagEffect::Applied;
        }
        if (name == "b" && equals == std::string::npos) {
            ++style_.boldDepth;
            return TagEffect::Applied;
        }
        if (name == "/b") {
            // Clamped at zero: if a stray closer took the depth to -1, the next <b> would only
            // bring it back to 0 and its text would not be bold.
            style_.boldDepth = std::max(0, style_.boldDepth - 1);
            return TagEffect::Applied;
        }
        if (name == "link") {
            // The index is taken before the id is appended, so it is that id's position. Two links
            // with the same id get separate indices, and a link without a value gets an empty id.
            style_.links.push_back(static_cast<int>(result_.linkIds.size()));
            result_.linkIds.emplace_back(value);
            return TagEffect::Applied;
        }
        if (name == "/link") {
            if (!style_.links.empty()) style_.links.pop_back();
            return TagEffect::Applied;
        }
        if (name == "br" || name == "br/") return TagEffect::LineBreak;
        static const std::string_view kIgnored[] = {"i", "/i", "u", "/u", "s", "/s",
                                                    "size", "/size", "alpha", "/alpha"};
        for (std::string_view ignored : kIgnored) {
            if (name == ignored) return TagEffect::Applied;
        }
        return TagEffect::NotATag;
    }

    // Appends to the last span while the style is unchanged, so "<b>a</b><b>b</b>" gives a single
    // bold span "ab", and a tag pair with no text inside makes no span.
    void Emit(char32_t c) {
        std::optional<Color> color;
        if (!style_.colors.empty()) color = style_.colors.back();
        const bool bold = style_.boldDepth > 0;
        const int link = style_.links.empty() ? -1 : style_.links.back();
        auto& spans = result_.spans;
        if (spans.empty() || spans.back().color != color || spans.back().bold != bold ||
            spans.back().link != link) {
            spans.push_back(RichTextSpan{{}, color, bold, link});
        }
        spans.back().text.push_back(c);
    }

    std::u32string text_;
    StyleStack style_;
    RichText result_;
};

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Checks every digit up front, so the channel arithmetic below never sees a negative value.
    for (char c : text) {
        if (base::HexDigitValue(c) < 0) return std::nullopt;
    }
    // One digit is doubled: f gives 15 * 17 = 255, the same as ff. Two digits are read as a byte,
    // so 4943ad gives 73, 67 and 173.
    auto channel = [&](size_t index, size_t width) {
        if (width == 1) return base::HexDigitValue(text[index]) * 17;
        return base::HexDigitValue(text[index]) * 16 + base::HexDigitValue(text[index + 1]);
    };
    switch (text.size()) {
        case 3: return Color::FromBytes(channel(0, 1), channel(1, 1), channel(2, 1));
        case 4: return Color::FromBytes(channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1));
        case 6: return Color::FromBytes(channel(0, 2), channel(2, 2), channel(4, 2));
        case 8: return Color::FromBytes(channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2));
        default: return std::nullopt;
    }
}

RichText ParseRichText(std::string_view markup) { return Parser(markup).Run(); }

// Includes the '\n' of line breaks and any rejected tags, as these are text in the spans.
std::u32string RichText::plainText() const {
    std::u32string out;
    for (const auto& span : spans) out += span.text;
    return out;
}

std::string RichText::plainTextUtf8() const { return utf8::Encode(plainText()); }

}  // namespace engine
