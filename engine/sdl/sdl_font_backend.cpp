/*
 * Opens fonts through SDL_ttf and gives out faces that measure glyphs and draw them into RGBA
 * pictures. Opening first looks for the file's bytes in a map kept by file name; faces opened from
 * the same bytes share them, and without bytes SDL_ttf opens the path itself. Each face owns its
 * own TTF_Font, so the size and bold style set for one do not reach another.
 */
#include "engine/sdl/sdl_font_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <utility>

#include "base/asset_reader.h"
#include "base/log.h"

namespace engine::sdl {

namespace {

class SdlFontFace : public FontFace {
public:
    SdlFontFace(TTF_Font* font, std::shared_ptr<const std::string> bytes) : font_(font), bytes_(std::move(bytes)) {}
    // The body runs before the members are destroyed, so the font is closed while bytes_ still
    // keeps its memory alive.
    ~SdlFontFace() override { TTF_CloseFont(font_); }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int ascent() const override { return TTF_FontAscent(font_); }
    // SDL_ttf gives the descent as a negative offset from the baseline; here it becomes a
    // distance, so -5 is returned as 5.
    int descent() const override { return -TTF_FontDescent(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }
    bool HasGlyph(char32_t c) const override { return TTF_GlyphIsProvided32(font_, c) != 0; }

    float Advance(char32_t c) override {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
        return static_cast<float>(advance);
    }

    float Kerning(char32_t left, char32_t right) override {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
    }

    // The glyph is drawn in white, so its shape lies in the alpha channel. On failure `out` is
    // left as it was.
    bool Rasterize(char32_t c, PixelImage& out) override {
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
        if (glyph == nullptr) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyph);
        if (rgba == nullptr) return false;
        out = PixelImage(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied one by one because a surface's pitch may be larger than its width
            // times 4 bytes.
            std::memcpy(out.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    TTF_Font* font_;
    std::shared_ptr<const std::string> bytes_;  // what font_ reads, when opened from memory
};

// Each TTF_Font opened from a path reads the file again, in small reads and
// seeks as FreeType walks its tables: ten opens of the subset at the first
// frame were some 8,000 system calls.
constexpr std::size_t kLargestFontHeld = 1 << 20;

}  // namespace

std::shared_ptr<const std::string> SdlFontBackend::BytesOf(const std::string& file) {
    // A null entry counts as known too: a file that could not be held is not read again, and its
    // later opens go by path.
    if (auto known = bytes_.find(file); known != bytes_.end()) return known->second;
    base::FileRead read = base::ReadAssetFile(file, kLargestFontHeld);
    auto bytes = read.whole() ? std::make_shared<const std::string>(std::move(read.bytes)) : nullptr;
    bytes_.emplace(file, bytes);
    return bytes;
}

std::unique_ptr<FontFace> SdlFontBackend::Open(const std::string& file, int pixelSize, bool bold) {
    std::shared_ptr<const std::string> bytes = BytesOf(file);
    // SDL_RWFromConstMem does not copy the bytes, so the face must share their ownership. The 1
    // has SDL_ttf close the SDL_RWops itself.
    TTF_Font* font = bytes != nullptr
                         ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                                               pixelSize, 0)
                         : TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (font == nullptr) {
        base::DebugLog("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return std::make_unique<SdlFontFace>(font, std::move(bytes));
}

}  // namespace engine::sdl
