#include "logic/game_common.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "base/format.h"
#include "base/hex.h"
#include "base/log.h"

namespace PZMGame::GameCommon {
namespace {
int ChannelByte(float channel) {
    const float scaled = channel * 255.0f;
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
        const std::string_view pair = hex.substr(std::min(hex.size(), static_cast<std::size_t>(i) * 2), 2);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(pair.data(), pair.data() + pair.size(), value, 16);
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
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), str.data(), str.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1) {
        base::DebugLog("MD5EncryptString: the digest failed");
        return {};
    }
    std::string text;
    for (unsigned int i = 0; i < size; ++i) base::AppendHexByte(text, digest[i]);
    return text;
}

}  // namespace PZMGame::GameCommon
