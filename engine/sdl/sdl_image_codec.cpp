#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/asset_reader.h"
#include "base/log.h"
#include "engine/render/png_decode.h"

namespace engine::sdl {

// SDL keeps an error message per thread (a broken PNG sets one) and frees it
// only for threads it started itself.
void SdlImageCodec::WorkerThreadEnds() { SDL_TLSCleanup(); }

namespace {

// Far above any picture the game ships (the largest is under 300 KB).
constexpr size_t kLargestPictureFile = size_t{32} << 20;
// Matches the largest size PngSize accepts.
constexpr int kLargestSide = 1 << 15;

// Pictures other than PNG (a JPEG) through SDL_image, from the bytes already
// read.
std::optional<PixelImage> DecodeWithSdlImage(const std::string& bytes, const std::string& filePath) {
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (loaded == nullptr) {
        base::DebugLog("cannot decode picture " + filePath + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        base::DebugLog("cannot decode picture " + filePath + ": " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(image.at(0, y), row, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::optional<PixelImage> SdlImageCodec::Decode(const std::string& filePath) {
    // Through the file layer, which also reads inside an Android package.
    const base::FileRead read = base::ReadAssetFile(filePath, kLargestPictureFile);
    if (read.outcome == base::ReadOutcome::Absent) return std::nullopt;  // the caller tries another name
    if (!read.whole()) {
        base::DebugLog("cannot read picture " + filePath + ": " + base::DescribeRead(read));
        return std::nullopt;
    }
    if (!LooksLikePng(read.bytes)) return DecodeWithSdlImage(read.bytes, filePath);
    PngDecoding png = DecodePng(read.bytes, kLargestSide);
    if (!png.image) base::DebugLog("cannot decode picture " + filePath + ": " + png.problem);
    return std::move(png.image);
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
    constexpr auto kLargest = static_cast<uint32_t>(kLargestSide);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

bool SdlImageCodec::EncodePng(const PixelImage& image, const std::string& filePath) {
    if (image.empty()) return false;
    // The surface borrows the pixels without copying, so image must stay alive until it is freed.
    // The const_cast is there because SDL takes a non-const pointer; saving just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, filePath.c_str()) == 0;
    if (!ok) base::DebugLog("cannot write " + filePath + ": " + IMG_GetError());
    // Releases the surface alone; the borrowed pixels still belong to image.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine::sdl
