#pragma once
// Texture: a picture that sprites, images and glyphs are drawn from.
//
// The pixels live in memory (PixelImage); the graphics device makes its own
// copy the first time the texture is drawn and again whenever version()
// changes, so textures can be created, edited and dropped without a device
// (tests, loaders running before the window). Edit with SetPixel/pixels(),
// then call Apply() to have the change uploaded, as with any GPU texture.
//
// Ownership: shared. Sprites hold their texture; the device forgets its copy
// when the last reference goes.
//
// A texture read from a file can read it again (SetReload): once the device
// holds its copy it lets its own pixels go (ReleasePixels), so a picture is
// kept decoded once, and pixels() decodes the file again if anyone asks.
// A texture may also start without its pixels (Unread): its size is known
// and the first pixels() reads them, for a file not decoded until a frame
// draws it (see picture_decoding.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace engine {

class Texture {
public:
    explicit Texture(PixelImage pixels, std::string textureName = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A transparent w x h texture.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    // A 1 x 1 texture of one colour, already applied.
    static std::shared_ptr<Texture> CreateSolid(Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    const PixelImage& pixels() const;
    PixelImage& EditPixels();  // call Apply() afterwards
    void SetPixel(int x, int y, Color color) { EditPixels().SetPixel(x, y, color); }
    Color GetPixel(int x, int y) const { return pixels().GetPixel(x, y); }
    void Apply();

    using Reload = std::function<std::optional<PixelImage>()>;
    // A width x height texture whose pixels `read` gives when first asked
    // for, and again after ReleasePixels. `prepare`, when given, runs when a
    // frame is about to draw the texture while it holds no pixels, so that
    // reading can start early (on a thread of its own).
    static std::shared_ptr<Texture> Unread(int width, int height, std::string name, Reload read,
                                           std::function<void()> prepare = {});
    // A frame is about to draw this texture (the draw batch calls it).
    void PrepareToDraw() const {
        if (released_ && prepare_) prepare_();
    }
    // How to read the pixels again (the file they came from).
    void SetReload(Reload reload) { reload_ = std::move(reload); }
    // Drops the pixels if they can be read again and were never edited (the
    // device calls it once it holds its own copy).
    void ReleasePixels() const;
    // What the reload gives has changed (a glyph page gained a glyph): the
    // pixels held go, and the device takes the new ones when next drawn.
    void ReloadChanged();
    bool holdsPixels() const { return !released_; }

    // Never reused within a process: the device's key for its copy.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

    // A grey copy (luminance, alpha kept), made on first use and remade after
    // the texture changed.
    std::shared_ptr<Texture> Greyscale() const;

    bool smooth = true;  // linear filtering; false for crisp pixel art

private:
    mutable PixelImage pixels_;
    int width_ = 0;
    int height_ = 0;
    Reload reload_;
    std::function<void()> prepare_;
    mutable bool released_ = false;
    std::string name_;
    uint64_t id_;
    uint32_t version_ = 1;
    mutable std::shared_ptr<Texture> grey_;
    mutable uint32_t greyVersion_ = 0;
};

// The active device registers here to hear about textures going away.
namespace detail {
using TextureReleaseHook = void (*)(uint64_t textureId);
void SetTextureReleaseHook(TextureReleaseHook hook);
}  // namespace detail

}  // namespace engine
