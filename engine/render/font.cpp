/*
 * Turns font files into glyphs that can be drawn as textured quads. A Font keeps one FontAtlas per
 * pixel size and weight; the atlas finds a face for a character on first use, rasterizes it and
 * packs the bitmap into glyph pages shared by all atlases of that Font. Later requests come from
 * the caches. A page stores coverage only, and its texture's pixels are rebuilt from that whenever
 * they are read. A FontBackend must be installed before Atlas can open any file.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "base/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // keeps linear filtering from bleeding between glyphs

// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialization.
std::unique_ptr<FontBackend>& BackendSlot() {
    static std::unique_ptr<FontBackend> backend;
    return backend;
}

std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

bool IsFontFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

}  // namespace

FontBackend* InstalledFontBackend() { return BackendSlot().get(); }
void InstallFontBackend(std::unique_ptr<FontBackend> backend) { BackendSlot() = std::move(backend); }

// --- FontAtlas ---------------------------------------------------------------

FontAtlas::FontAtlas(std::vector<std::unique_ptr<FontFace>> faces, GlyphPages& pages, FaceOpener openFallback)
    : faces_(std::move(faces)), pages_(pages), openFallback_(std::move(openFallback)) {}

// Tries the open faces in order, then opens fallback files one at a time until one has the
// character. Faces opened in vain stay in the list, so no file is opened twice, and since faces
// are only appended, the indices stored in glyphs stay valid. Returns -1 when none has it.
int FontAtlas::FaceWith(char32_t c) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->HasGlyph(c)) return static_cast<int>(i);
    }
    while (openFallback_) {
        std::unique_ptr<FontFace> next = openFallback_();
        if (!next) {
            // Dropping the opener marks the files as used up; later misses then check only the
            // open faces.
            openFallback_ = nullptr;
            break;
        }
        faces_.push_back(std::move(next));
        if (faces_.back()->HasGlyph(c)) return static_cast<int>(faces_.size() - 1);
    }
    return -1;
}

int FontAtlas::ascent() const { return faces_.empty() ? 0 : faces_.front()->ascent(); }
int FontAtlas::descent() const { return faces_.empty() ? 0 : faces_.front()->descent(); }
int FontAtlas::lineSkip() const { return faces_.empty() ? 0 : faces_.front()->lineSkip(); }

const FontAtlas::Glyph& FontAtlas::Get(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    Glyph glyph;
    // The -1 for a missing character is kept in the glyph although the first face draws it, which
    // is how Kerning knows to leave it alone.
    glyph.face = FaceWith(c);
    // A glyph no file has is drawn by the first file (its "missing" box).
    FontFace* face = faces_.empty() ? nullptr : faces_[static_cast<size_t>(std::max(glyph.face, 0))].get();
    if (face != nullptr) {
        glyph.advance = face->Advance(c);
        PixelImage bitmap;
        // Space and the control characters below it get an advance but no texture. The glyph is
        // cached either way, so a failed rasterization is not tried again.
        if (c > U' ' && face->Rasterize(c, bitmap) && !bitmap.empty()) {
            const GlyphPages::Place place = pages_.Pack(bitmap);
            glyph.texture = place.texture;
            glyph.width = place.width;
            glyph.height = place.height;
            glyph.u0 = place.u0;
            glyph.v0 = place.v0;
            glyph.u1 = place.u1;
            glyph.v1 = place.v1;
        }
    }
    return glyphs_.emplace(c, glyph).first->second;
}

float FontAtlas::Kerning(const Glyph& left, char32_t leftChar, const Glyph& right, char32_t rightChar) {
    // Kerning pairs exist within one font file, so glyphs from different faces get none.
    if (left.face < 0 || left.face != right.face) return 0;
    return faces_[static_cast<size_t>(left.face)]->Kerning(leftChar, rightChar);
}

// --- GlyphPages --------------------------------------------------------------

PixelImage GlyphPages::Coverage::Pixels() const {
    PixelImage image(kPageSize, kPageSize);
    for (const Box& box : boxes) {
        for (int y = box.y; y < box.y + box.height; ++y) {
            const uint8_t* from = &alpha[static_cast<size_t>(y) * kPageSize + static_cast<size_t>(box.x)];
            uint8_t* to = image.at(box.x, y);
            for (int x = 0; x < box.width; ++x, to += 4) {
                to[0] = to[1] = to[2] = 255;
                to[3] = from[x];
            }
        }
    }
    return image;
}

// Fills a page in shelves, left to right and then downward. Only the last page takes new glyphs,
// but the earlier ones must stay alive because cached glyphs hold plain pointers to their
// textures.
GlyphPages::Place GlyphPages::Pack(const PixelImage& bitmap) {
    // At most 510 pixels each way, which leaves the padding on both sides; a larger bitmap is
    // cropped at the right and bottom.
    const int w = std::min(bitmap.width, kPageSize - 2 * kPadding);
    const int h = std::min(bitmap.height, kPageSize - 2 * kPadding);
    // Starts the next shelf below the tallest glyph of this one. At x = 500 a 20-pixel glyph needs
    // 521 > 512, so a shelf at y = 1 with height 30 is followed by one at y = 32.
    if (pages_.empty() || shelfX_ + w + kPadding > kPageSize) {
        shelfX_ = kPadding;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
        auto coverage = std::make_shared<Coverage>();
        coverage->alpha.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
        // The reader shares ownership of the coverage, so it can rebuild the page at any later
        // time, including glyphs packed after the texture was made.
        auto texture = Texture::Unread(kPageSize, kPageSize, "glyphs",
                                       [coverage]() -> std::optional<PixelImage> { return coverage->Pixels(); });
        pages_.push_back({std::move(coverage), std::move(texture)});
        shelfX_ = kPadding;
        shelfY_ = kPadding;
        shelfHeight_ = 0;
    }
    Page& page = pages_.back();
    for (int y = 0; y < h; ++y) {
        uint8_t* to = &page.coverage->alpha[static_cast<size_t>(shelfY_ + y) * kPageSize + static_cast<size_t>(shelfX_)];
        for (int x = 0; x < w; ++x) to[x] = bitmap.at(x, y)[3];
    }
    page.coverage->boxes.push_back({shelfX_, shelfY_, w, h});
    // Must follow both the copy and the new box: Pixels() visits only listed boxes, so an earlier
    // read would miss this glyph.
    page.texture->ReloadChanged();
    Place place;
    place.texture = page.texture.get();
    place.width = w;
    place.height = h;
    // Texture coordinates cover the glyph without its padding: at x = 1 with width 20 they run
    // from 1/512 to 21/512, and the next glyph starts at x = 22.
    place.u0 = static_cast<float>(shelfX_) / kPageSize;
    place.v0 = static_cast<float>(shelfY_) / kPageSize;
    place.u1 = static_cast<float>(shelfX_ + w) / kPageSize;
    place.v1 = static_cast<float>(shelfY_ + h) / kPageSize;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return place;
}

// --- Font --------------------------------------------------------------------

Font::Font(std::vector<std::string> files) : files_(std::move(files)) {}

std::vector<std::string> Font::DefaultFiles() {
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path folder(Resources::FullPath("Fonts"));
    if (std::filesystem::is_directory(folder, error)) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file() && IsFontFile(entry.path())) found.push_back(entry.path().string());
        }
        // Directory order is unspecified; sorting makes the choice repeatable. Only the first file
        // by path is taken, with the system font after it as fallback.
        std::sort(found.begin(), found.end());
        if (!found.empty()) files.push_back(found.front());
    }
    if (std::filesystem::exists(kSystemFontFile, error)) files.emplace_back(kSystemFontFile);
    return files;
}

std::shared_ptr<Font> Font::Default() {
    auto& slot = DefaultSlot();
    // An empty slot is filled on demand, so SetDefault(nullptr) makes the next call look for the
    // files again.
    if (!slot) {
        auto files = DefaultFiles();
        if (files.empty()) base::DebugLog("no font found: labels draw nothing");
        slot = std::make_shared<Font>(std::move(files));
    }
    return slot;
}

void Font::SetDefault(std::shared_ptr<Font> font) { DefaultSlot() = std::move(font); }

FontAtlas* Font::Atlas(int pixelSize, bool bold) {
    // Clamping before the key is built lets sizes 0 and 1 share one atlas.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, bold);
    // An unusable atlas stays cached and keeps giving nullptr without reopening files. A missing
    // backend is not cached, so a call after one is installed can succeed.
    if (auto it = atlases_.find(key); it != atlases_.end()) return it->second->usable() ? it->second.get() : nullptr;
    FontBackend* backend = InstalledFontBackend();
    if (backend == nullptr) return nullptr;
    // The first file that opens now, the others when a character needs them.
    std::vector<std::unique_ptr<FontFace>> faces;
    size_t next = 0;
    while (next < files_.size() && faces.empty()) {
        if (auto face = backend->Open(files_[next++], pixelSize, bold)) faces.push_back(std::move(face));
    }
    // The lambda owns copies of the file list and of `next`, and is mutable so that its position
    // advances between calls. With files A, B, C where A fails and B opens, `next` is 2 and the
    // first fallback tried is C.
    FontAtlas::FaceOpener openFallback = [backend, files = files_, next, pixelSize, bold]() mutable {
        while (next < files.size()) {
            if (auto face = backend->Open(files[next++], pixelSize, bold)) return face;
        }
        return std::unique_ptr<FontFace>();
    };
    auto& atlas = atlases_[key];
    atlas = std::make_unique<FontAtlas>(std::move(faces), pages_, std::move(openFallback));
    return atlas->usable() ? atlas.get() : nullptr;
}

}  // namespace engine
