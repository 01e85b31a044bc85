/*
 * Opens fonts through SDL_ttf and wraps each in a face that answers measuring queries and renders
 * single glyphs. Open sets hinting, kerning and style before the face is built, so its metrics and
 * pictures come from the same settings. Glyphs come out as RGBA pictures for the caller to place.
 * SDL_ttf must be started before Open is called.
 */
#include "engine/sdl/sdl_font_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "base/log.h"

namespace engine::sdl {

namespace {

// Owns its TTF_Font from construction to destruction; copying is disabled because two owners would
// close the font twice.
class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override { TTF_CloseFont(font_); }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int ascent() const override { return TTF_FontAscent(font_); }
    // SDL_ttf gives the descent as a negative offset below the baseline; the sign is turned so
    // that callers get a positive distance.
    int descent() const override { return -TTF_FontDescent(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }
    bool HasGlyph(char32_t c) const override { return TTF_GlyphIsProvided32(font_, c) != 0; }

    float Advance(char32_t c) override {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // A glyph whose metrics cannot be read takes no room in the line.
        if (TTF_GlyphMetrics32(font_, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
        return static_cast<float>(advance);
    }

    float Kerning(char32_t left, char32_t right) override {
        return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
    }

    bool Rasterize(char32_t c, PixelImage& out) override {
        // Rendered in white with the shape in the alpha channel, so multiplying by a vertex colour
        // gives text of exactly that colour.
        SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255});
        if (glyph == nullptr) return false;
        // Blended glyphs arrive in SDL's ARGB layout, while PixelImage wants the bytes in R, G, B,
        // A order.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyph);
        if (rgba == nullptr) return false;
        out = PixelImage(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Copied row by row because pitch, the byte distance between surface rows, may exceed
            // width * 4, whereas PixelImage rows have no padding.
            std::memcpy(out.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    TTF_Font* font_;
};

}  // namespace

std::unique_ptr<FontFace> SdlFontBackend::Open(const std::string& file, int pixelSize, bool bold) {
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (font == nullptr) {
        base::DebugLog("cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 1);
    // The style belongs to the TTF_Font, so bold and regular text need separately opened faces.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return std::make_unique<SdlFontFace>(font);
}

}  // namespace engine::sdl
