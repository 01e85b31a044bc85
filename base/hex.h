#pragma once
// Hexadecimal digits both ways: digests, identifiers, escapes and colours.

#include <string>

namespace base {

// The value of one hexadecimal digit in either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends `byte` as two digits, upper case only when asked (digests and
// identifiers are written in lower case, percent escapes and colours in upper).
inline void AppendHexByte(std::string& out, unsigned char byte, bool upperCase = false) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

}  // namespace base
