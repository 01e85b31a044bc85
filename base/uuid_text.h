#pragma once
// Version-4 UUID text from 16 random bytes, for device ids and request nonces.

#include <array>
#include <string>

#include "base/hex.h"

namespace base {

// Marks the bytes as a random (version 4, RFC 4122 variant) UUID and writes
// them as 8-4-4-4-12 lower-case digits.
inline std::string UuidV4Text(std::array<unsigned char, 16> bytes) {
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        AppendHexByte(text, bytes[i]);
    }
    return text;
}

}  // namespace base
