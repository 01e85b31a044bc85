/*
 * Converts between picture files and PixelImage through SDL_image. Decoding brings whatever format
 * was loaded to RGBA and copies it into memory of its own; encoding lends the image's pixels to a
 * temporary surface and saves that as PNG. Failures come back as an empty optional or false.
 */
#include "engine/sdl/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "base/log.h"

namespace engine::sdl {

std::optional<PixelImage> SdlImageCodec::Decode(const std::string& filePath) {
    SDL_RWops* file = SDL_RWFromFile(filePath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;  // not there: the caller tries another name
    // The 1 passes ownership of file, which SDL_image closes whether or not loading succeeds.
    SDL_Surface* loaded = IMG_Load_RW(file, 1);
    if (loaded == nullptr) {
        base::DebugLog("cannot read picture " + filePath + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Palette, grey or RGB pictures all become 4 bytes per pixel here, which the row copy below
    // depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return std::nullopt;
    PixelImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so each is found by pitch and only its width * 4 pixel bytes
        // are taken.
        std::memcpy(image.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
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
