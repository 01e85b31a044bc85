/*
 * Converts colours between four float channels and hexadecimal text, and wraps the MD5 digest with
 * a log line for failure.
 */
#include "logic/game_common.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/format.h"
#include "base/hex.h"
#include "base/log.h"
#include "base/md5.h"

namespace PZMGame::GameCommon {
namespace {
int ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
    // NaN has to go before the clamp, which would let it through to an undefined conversion to
    // int. Infinities are handled by the clamp.
    if (std::isnan(scaled)) return 0;
    // nearbyint rounds half to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(scaled));
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}
}  // namespace

std::string ColorToHex(const Color& color) {
    std::string text;
    for (float channel : {color.r, color.g, color.b, color.a})
        base::AppendHexByte(text, static_cast<unsigned char>(ChannelByte(channel)), true);
    return text;
}

Color HexToColor(std::string_view hex) {
    float channels[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Capping the start at the text's size keeps substr from throwing on short text; the pair
        // then comes out too short and is rejected below.
        const std::string_view pair = hex.substr(std::min(hex.size(), static_cast<std::size_t>(i) * 2), 2);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
        // from_chars reports success for "1G" after reading just the 1, so the end pointer is
        // checked too.
        if (pair.size() != 2 || error != std::errc() || end != pair.data() + 2) {
            base::DebugLog(
                base::Format("HexToColor: not an 8-digit hexadecimal colour: {0}", hex.substr(0, 16)));
            return Color{};
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string MD5EncryptString(std::string_view str) {
    std::string text = base::Md5Hex(str);
    if (text.empty()) base::DebugLog("MD5EncryptString: the digest failed");
    return text;
}

}  // namespace PZMGame::GameCommon
