#pragma once
// Fonts for labels: one or more font files (the first that has a glyph draws
// it, so a second file can fill in what the first lacks), opened at the
// pixel sizes the text is drawn at, with glyphs cached in atlas textures.
//
// The default font is the first file in the resource folder "Fonts/" (ttf,
// ttc or otf) when there is one (the game ships a subset of WenQuanYi Micro
// Hei holding the characters of its texts), else WenQuanYi Micro Hei from the
// system (/usr/share/fonts/truetype/wqy/wqy-microhei.ttc), which covers
// Latin, digits and simplified and traditional Chinese in one face. When both
// exist the system font is kept as the fallback, opened only when a
// character is missing from the first.
//
// The backend (SDL_ttf in engine/sdl) opens the files behind FontBackend.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture.h"

namespace engine {

// One file at one pixel size and style.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual int ascent() const = 0;    // pixels above the baseline
    virtual int descent() const = 0;   // pixels below the baseline, positive
    virtual int lineSkip() const = 0;  // baseline to baseline
    virtual bool HasGlyph(char32_t c) const = 0;
    virtual float Advance(char32_t c) = 0;
    virtual float Kerning(char32_t left, char32_t right) = 0;
    // White glyph with alpha; its top-left corner belongs at
    // (pen x, baseline - ascent). An empty image for blank glyphs.
    virtual bool Rasterize(char32_t c, PixelImage& out) = 0;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual std::unique_ptr<FontFace> Open(const std::string& file, int pixelSize, bool bold) = 0;
};

FontBackend* InstalledFontBackend();
void InstallFontBackend(std::unique_ptr<FontBackend> backend);

// The textures a font's glyphs are packed into, shared by all its sizes and
// styles: a label size of its own adds glyphs, not a page of its own.
//
// Glyphs are white (FontFace::Rasterize), so a page keeps only their
// coverage, a quarter of its pixels' bytes; its texture reads white glyphs
// on clear from it when the device wants them, and the software device lets
// them go once it holds its copy.
class GlyphPages {
public:
    struct Place {
        const Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0;
        int height = 0;
    };
    // Copies the bitmap's alpha into a page (cut to the page size).
    Place Pack(const PixelImage& bitmap);
    size_t pageCount() const { return pages_.size(); }
    const Texture& page(size_t index) const { return *pages_[index].texture; }

private:
    // A page's glyphs: their coverage, and where each lies.
    struct Coverage {
        struct Box {
            int x = 0, y = 0, width = 0, height = 0;
        };
        std::vector<uint8_t> alpha;  // a byte a pixel, rows top to bottom
        std::vector<Box> boxes;
        // The page's pixels: white where a glyph lies, with its coverage as
        // alpha; clear elsewhere.
        PixelImage Pixels() const;
    };
    struct Page {
        std::shared_ptr<Coverage> coverage;
        std::shared_ptr<Texture> texture;
    };
    std::vector<Page> pages_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

// Every glyph of a font at one pixel size and style. Files after the first
// are fallbacks, opened the first time a character is missing from those
// before them, so a subset that holds every text costs the only file opened.
class FontAtlas {
public:
    struct Glyph {
        const Texture* texture = nullptr;  // nullptr: nothing to draw (space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0;                     // bitmap size in pixels
        int height = 0;
        float advance = 0;
        int face = -1;                     // which file drew it; -1: none has it
    };

    // `opener` opens the fallback files in order; nullptr when none is left.
    using FaceOpener = std::function<std::unique_ptr<FontFace>()>;
    FontAtlas(std::vector<std::unique_ptr<FontFace>> faces, GlyphPages& pages, FaceOpener openFallback = {});
    const Glyph& Get(char32_t c);
    float Kerning(const Glyph& left, char32_t leftChar, const Glyph& right, char32_t rightChar);
    int ascent() const;
    int descent() const;
    int lineSkip() const;
    bool usable() const { return !faces_.empty(); }

private:
    int FaceWith(char32_t c);

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    GlyphPages& pages_;
    FaceOpener openFallback_;
};

class Font {
public:
    static constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit Font(std::vector<std::string> files);

    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);  // nullptr: look again
    // The file list the default font would use now.
    static std::vector<std::string> DefaultFiles();

    const std::vector<std::string>& files() const { return files_; }
    // nullptr when no backend is installed or no file opens.
    FontAtlas* Atlas(int pixelSize, bool bold);

private:
    std::vector<std::string> files_;
    GlyphPages pages_;  // before the atlases, which point at it
    std::map<std::pair<int, bool>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
