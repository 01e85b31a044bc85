#pragma once
// UTF-8 to code points and back. Labels keep their text as UTF-8 (that is
// how the game's strings and language files are written) and lay it out per
// code point. A malformed byte becomes U+FFFD rather than stopping the text.

#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t codePoint);

}  // namespace engine::utf8
