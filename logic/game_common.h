#pragma once
// GameCommon: colours to and from hexadecimal text, and the MD5 digest the
// server client signs its requests with.

#include <string>
#include <string_view>

namespace PZMGame::GameCommon {

// Four channels, nominally 0 to 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// 8 upper-case hexadecimal digits, red, green, blue, alpha. Each channel is
// scaled by 255 in single precision and rounded half to even; a channel outside
// 0 .. 1 is clamped (and NaN reads as 0) so the text always has 8 digits.
std::string ColorToHex(const Color& color);

// The colour of the first 8 characters, each pair a hexadecimal byte (either
// case) divided by 255; characters after the eighth are ignored. Text that is
// shorter or not hexadecimal gives transparent black, with a log line.
Color HexToColor(std::string_view hex);

// The MD5 digest of the text's bytes (UTF-8) as 32 lower-case hexadecimal digits.
std::string MD5EncryptString(std::string_view str);

}  // namespace PZMGame::GameCommon
