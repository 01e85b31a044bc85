// The software device's pictures: each texture's upload, and the resampled
// copies of pictures drawn at a lasting size other than their own. A picture
// drawn only through its copies lets its upload go; passing sizes are scaled
// from its largest copy, and a new lasting size reads its file again.
#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

#include <SDL.h>

#include "base/log.h"
#include "engine/render/texture.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine::sdl {

namespace {

constexpr int64_t kScaledPixelBudget = 16 * 1024 * 1024;  // 64 MB of resampled copies
constexpr uint64_t kScaledIdleFrames = 120;
constexpr uint64_t kSupersededIdleFrames = 8;
// A picture whose file had to be read again after its upload went (a tile
// shrinking away holds each size for a frame or two, and each is a new
// lasting size) keeps the new upload until it has been unused this long.
constexpr uint64_t kRereadIdleFrames = 8;

}  // namespace

SDL_Texture* SdlRenderDevice::Resolve(const Texture& texture) {
    Uploaded& slot = textures_[texture.id()];
    if (slot.texture != nullptr && slot.version == texture.version()) return slot.texture;
    const PixelImage& pixels = texture.pixels();
    if (pixels.empty()) return nullptr;
    if (slot.texture == nullptr) {
        // Streaming on the software path, so resampling can read the pixels
        // back from the device's copy once the texture let its own go.
        slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                         pixels.width, pixels.height);
        if (slot.texture == nullptr) {
            base::DebugLog(std::string("texture upload failed: ") + SDL_GetError());
            textures_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(slot.texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(slot.texture, nullptr, pixels.rgba.data(), pixels.width * 4);
    slot.version = texture.version();
    slot.lastSourceFrame = frame_;
    // Only the software path copies opaque pictures differently.
    slot.opaque = software_;
    for (size_t i = 3; i < pixels.rgba.size() && slot.opaque; i += 4) slot.opaque = pixels.rgba[i] == 255;
    if (software_) texture.ReleasePixels();  // one decoded copy is enough
    slot.readsAgain = !texture.holdsPixels();
    return slot.texture;
}

SDL_Texture* SdlRenderDevice::UseSource(const Texture& texture) {
    SDL_Texture* uploaded = Resolve(texture);
    if (uploaded == nullptr) return nullptr;
    textures_[texture.id()].lastSourceFrame = frame_;
    if (useOfCommand_ != nullptr) useOfCommand_->source = true;
    return uploaded;
}

// The largest resampled copy of the area (the sharpest to scale from; the
// choice must not depend on the cache's order).
SDL_Texture* SdlRenderDevice::LargestCopyOf(uint64_t textureId, const SDL_Rect& from) const {
    SDL_Texture* largest = nullptr;
    int64_t largestPixels = 0;
    int largestWidth = 0;
    for (const auto& [key, copy] : scaled_) {
        if (key.texture != textureId || copy.texture == nullptr || key.x != from.x || key.y != from.y ||
            key.w != from.w || key.h != from.h) {
            continue;
        }
        const int64_t pixels = static_cast<int64_t>(key.width) * key.height;
        if (pixels > largestPixels || (pixels == largestPixels && key.width > largestWidth)) {
            largest = copy.texture;
            largestPixels = pixels;
            largestWidth = key.width;
        }
    }
    return largest;
}

// Pictures drawn only through their resampled copies in the last frame
// (every tile of a board, a background, the bars) need not keep the pixels of
// their file on the device too: passing sizes are scaled from a copy, and a
// new lasting size reads the file again.
void SdlRenderDevice::LetIdleSourcesGo() {
    std::unordered_set<uint64_t> copied;
    for (const auto& [key, copy] : scaled_) {
        if (copy.texture != nullptr) copied.insert(key.texture);
    }
    for (auto& [id, slot] : textures_) {
        const uint64_t idleFrames = slot.letGoFrame == 0 ? 1 : kRereadIdleFrames;
        if (slot.lastSourceFrame + idleFrames <= frame_ && copied.contains(id)) LetSourceGo(id);
    }
}

void SdlRenderDevice::LetSourceGo(uint64_t textureId) {
    auto it = textures_.find(textureId);
    if (it == textures_.end() || it->second.texture == nullptr || !it->second.readsAgain) return;
    SDL_DestroyTexture(it->second.texture);
    it->second.texture = nullptr;
    it->second.letGoFrame = frame_;
}

SDL_Texture* SdlRenderDevice::ScaledCopy(const Texture& source, const SDL_Rect& from, int width, int height) {
    const ScaledKey key{source.id(), from.x, from.y, from.w, from.h, width, height};
    Scaled& entry = scaled_[key];
    if (useOfCommand_ != nullptr && std::find(useOfCommand_->copies.begin(), useOfCommand_->copies.end(), key) ==
                                          useOfCommand_->copies.end()) {
        useOfCommand_->copies.push_back(key);
    }
    if (entry.firstFrame == 0) entry.firstFrame = frame_;
    entry.lastFrame = frame_;
    if (entry.texture != nullptr && entry.version == source.version()) return entry.texture;
    // Only sizes that last: a size first seen this frame is drawn scaled.
    const int64_t pixels = static_cast<int64_t>(width) * height;
    if (entry.firstFrame == frame_) return nullptr;  // drawn scaled by SDL now
    if (entry.texture == nullptr && scaledPixels_ + pixels > kScaledPixelBudget) return nullptr;
    if (from.x < 0 || from.y < 0 || from.x + from.w > source.width() || from.y + from.h > source.height()) {
        return nullptr;
    }
    // The device's own copy of the pixels (the texture may have let its go).
    // Resampling is not drawing from the picture: the command keeps using
    // only the copy.
    const bool drawnFromThisFrame = textures_.contains(source.id()) && textures_[source.id()].lastSourceFrame == frame_;
    SDL_Texture* sourceTexture = Resolve(source);
    void* pixelData = nullptr;
    int pitch = 0;
    if (sourceTexture == nullptr || SDL_LockTexture(sourceTexture, nullptr, &pixelData, &pitch) != 0) return nullptr;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixelData, source.width(), source.height(), 32, pitch,
                                                            SDL_PIXELFORMAT_RGBA32);
    // Resampled straight into the new texture's pixels: no second copy of a
    // picture that may be as large as the screen.
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* madePixels = nullptr;
    int madePitch = 0;
    bool resampled = false;
    if (whole != nullptr && made != nullptr && SDL_LockTexture(made, nullptr, &madePixels, &madePitch) == 0) {
        if (SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormatFrom(madePixels, width, height, 32, madePitch,
                                                                      SDL_PIXELFORMAT_RGBA32)) {
            SDL_Rect area = from;
            // Linear filtering for shrinking and growing alike; straight alpha
            // is filtered as it is, as the GPU renderer does.
            resampled = SDL_SoftStretchLinear(whole, &area, resized, nullptr) == 0;
            SDL_FreeSurface(resized);
        }
        SDL_UnlockTexture(made);
    }
    if (whole != nullptr) SDL_FreeSurface(whole);
    SDL_UnlockTexture(sourceTexture);
    if (made != nullptr && !resampled) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    if (made != nullptr) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (made == nullptr) return nullptr;
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
    } else {
        scaledPixels_ += pixels;
    }
    entry.texture = made;
    entry.version = source.version();
    // Nothing drew from the picture itself yet this frame: let it go now,
    // before the next picture's copy is made, so a scene's first frames
    // never hold every picture twice (once read again, it waits as above).
    if (!drawnFromThisFrame && textures_[source.id()].letGoFrame == 0) LetSourceGo(source.id());
    return made;
}

// Copies unused for a while go; so, sooner, do copies of a picture area that
// is now drawn from another copy (the sizes an animation passed through and
// held for two frames, every tile of a board as it flies in).
void SdlRenderDevice::TrimScaledCache() {
    std::set<std::tuple<uint64_t, int, int, int, int>> drawnAreas;
    for (const auto& [key, copy] : scaled_) {
        if (copy.texture != nullptr && copy.lastFrame + 1 >= frame_) drawnAreas.emplace(key.texture, key.x, key.y, key.w, key.h);
    }
    std::erase_if(scaled_, [&](auto& entry) {
        const ScaledKey& key = entry.first;
        const uint64_t idle = frame_ - entry.second.lastFrame;
        const bool superseded = idle >= kSupersededIdleFrames && drawnAreas.contains({key.texture, key.x, key.y, key.w, key.h});
        if (idle < kScaledIdleFrames && !superseded) return false;
        if (entry.second.texture != nullptr) {
            SDL_DestroyTexture(entry.second.texture);
            scaledPixels_ -= static_cast<int64_t>(entry.first.width) * entry.first.height;
        }
        return true;
    });
}

}  // namespace engine::sdl
