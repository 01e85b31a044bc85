/*
 * Keeps a texture's pixels, size and version in step while the pixels themselves come and go.
 * `released_` means `pixels_` is empty and `reload_` can fill it; pixels() does so on demand, and
 * ReleasePixels and ReloadChanged return to that state. A rise in `version_` marks new content,
 * both for the device and for the cached grey copy.
 */
#include "engine/render/texture.h"

#include <atomic>
#include <cmath>

#include "base/log.h"

namespace engine {

namespace {

// Atomic, so textures made on different threads still get distinct ids.
std::atomic<uint64_t> g_nextTextureId{1};
detail::TextureReleaseHook g_releaseHook = nullptr;

}  // namespace

void detail::SetTextureReleaseHook(TextureReleaseHook hook) { g_releaseHook = hook; }

// The size is read from the member `pixels_`, declared first and so already filled; the parameter
// has been moved from by then.
Texture::Texture(PixelImage pixels, std::string textureName)
    : pixels_(std::move(pixels)),
      width_(pixels_.width),
      height_(pixels_.height),
      name_(std::move(textureName)),
      id_(g_nextTextureId++) {}

const PixelImage& Texture::pixels() const {
    if (released_) {
        // Cleared before reading, so a failed read leaves a blank picture held and is not repeated
        // on every call; only another release leads to a new try.
        released_ = false;
        std::optional<PixelImage> again = reload_();
        if (again && again->width == width_ && again->height == height_) {
            pixels_ = std::move(*again);
        } else {
            // Everything drawn from this texture (the device's upload, its
            // resampled copies) has this size: a file that changed size on
            // disk since it was first read is not this picture any more.
            base::DebugLog(again ? "the picture " + name_ + " changed size on disk; drawn blank"
                                 : "cannot read the picture " + name_);
            pixels_ = PixelImage(width_, height_);
        }
    }
    return pixels_;
}

PixelImage& Texture::EditPixels() {
    // Reads released pixels back first, while `reload_` is still there to do it; without
    // `reload_`, ReleasePixels can no longer drop the edit.
    pixels();
    reload_ = nullptr;  // edited: the file no longer holds these pixels
    prepare_ = nullptr;
    return pixels_;
}

// Call it with the pixels held, as after EditPixels: the size is taken from `pixels_`, which is
// empty once released.
void Texture::Apply() {
    width_ = pixels_.width;
    height_ = pixels_.height;
    ++version_;
}

void Texture::ReleasePixels() const {
    if (!reload_ || released_) return;
    pixels_ = PixelImage();
    released_ = true;
}

// Unlike ReleasePixels it raises the version, since the next read gives different pixels; the size
// must stay the same, or pixels() draws blank.
void Texture::ReloadChanged() {
    if (!reload_) return;
    pixels_ = PixelImage();
    released_ = true;
    ++version_;
}

Texture::~Texture() {
    if (g_releaseHook != nullptr) g_releaseHook(id_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(PixelImage(width, height), std::move(name));
}

std::shared_ptr<Texture> Texture::Unread(int width, int height, std::string name, Reload read,
                                         std::function<void()> prepare) {
    // Built from an empty image, so the constructor sets size 0 x 0; the real size is filled in
    // afterwards.
    auto texture = std::make_shared<Texture>(PixelImage(), std::move(name));
    texture->width_ = width;
    texture->height_ = height;
    texture->reload_ = std::move(read);
    texture->prepare_ = std::move(prepare);
    texture->released_ = true;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateSolid(Color color) {
    PixelImage one(1, 1);
    one.SetPixel(0, 0, color);
    return std::make_shared<Texture>(std::move(one), "solid");
}

std::shared_ptr<Texture> Texture::Greyscale() const {
    // `greyVersion_` starts at 0 and `version_` at 1.
    if (grey_ && greyVersion_ == version_) return grey_;
    PixelImage grey = pixels();
    for (size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
        const float luminance = 0.299f * grey.rgba[i] + 0.587f * grey.rgba[i + 1] + 0.114f * grey.rgba[i + 2];
        // Pure red gives 0.299 * 255 = 76.2, so 76; the min keeps float rounding on white from
        // passing 255.
        const auto value = static_cast<uint8_t>(std::lround(std::min(luminance, 255.0f)));
        grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = value;
    }
    grey_ = std::make_shared<Texture>(std::move(grey), name_ + " (grey)");
    grey_->smooth = smooth;
    greyVersion_ = version_;
    return grey_;
}

}  // namespace engine
