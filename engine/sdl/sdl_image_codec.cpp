#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/log.h"

namespace engine::sdl {

// SDL keeps an error message per thread (a broken PNG sets one) and frees it
// only for threads it started itself.
void SdlImageCodec::WorkerThreadEnds() { SDL_TLSCleanup(); }

std::optional<PixelImage> SdlImageCodec::Decode(const std::string& filePath) {
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;  // not there: the caller tries another name
    SDL_Surface* loaded = IMG_Load_RW(file, 1);
    if (loaded == nullptr) {
        base::DebugLog("cannot read picture " + filePath + ": " + IMG_GetError());
        return std::nullopt;
    }
    // A PNG with alpha arrives in the byte order wanted: no conversion then.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) return std::nullopt;
    }
    // Rows copied in as they are, without clearing the buffer first.
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.reserve(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), row, row + static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<PictureSize> SdlImageCodec::PngSize(const std::string& filePath) {
    // The signature, then the IHDR chunk: its length, its name, and the width
    // and height as big-endian 32-bit numbers.
    constexpr uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    uint8_t header[24] = {};
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    const size_t read = SDL_RWread(file, header, 1, sizeof header);
    SDL_RWclose(file);
    if (read != sizeof header || std::memcmp(header, kStart, sizeof kStart) != 0) return std::nullopt;
    auto number = [&](int at) {
        return static_cast<uint32_t>(header[at]) << 24 | static_cast<uint32_t>(header[at + 1]) << 16 |
               static_cast<uint32_t>(header[at + 2]) << 8 | static_cast<uint32_t>(header[at + 3]);
    };
    const uint32_t width = number(16), height = number(20);
    // PNG allows 2^31 - 1; no picture of the game comes near this.
    constexpr uint32_t kLargest = 1u << 15;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool SdlImageCodec::EncodePng(const PixelImage& image, const std::string& filePath) {
    if (image.empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, filePath.c_str()) == 0;
    if (!ok) base::DebugLog("cannot write " + filePath + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine::sdl
