#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/log.h"

namespace engine::sdl {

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
