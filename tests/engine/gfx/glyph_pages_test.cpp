// Glyph pages keep only their glyphs' coverage, and their texture gives the
// same pixels a page of whole white glyphs on clear has.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/render/font.h"

namespace {

using engine::GlyphPages;
using engine::PixelImage;

// A white glyph whose coverage varies across it.
PixelImage WhiteGlyph(int width, int height, int seed) {
    PixelImage bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = bitmap.at(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>((x * 7 + y * 13 + seed * 31) % 256);
        }
    }
    return bitmap;
}

TEST(GlyphPages, APageGivesTheWhiteGlyphsPackedIntoItOnClear) {
    GlyphPages pages;
    std::map<const engine::Texture*, PixelImage> expected;  // the glyphs copied whole onto clear pages
    std::map<const engine::Texture*, uint32_t> versions;
    // Sizes of label glyphs, a one-pixel one, and one larger than a page
    // (cut to it), which opens a second page.
    const struct {
        int width, height;
    } glyphs[] = {{30, 40}, {1, 1}, {56, 110}, {45, 90}, {27, 54}, {600, 700}, {20, 30}};
    for (size_t i = 0; i < std::size(glyphs); ++i) {
        const PixelImage bitmap = WhiteGlyph(glyphs[i].width, glyphs[i].height, static_cast<int>(i));
        const GlyphPages::Place place = pages.Pack(bitmap);
        auto [page, added] = expected.try_emplace(place.texture, 512, 512);
        const int x = static_cast<int>(place.u0 * 512), y = static_cast<int>(place.v0 * 512);
        for (int row = 0; row < place.height; ++row) {
            std::copy_n(bitmap.at(0, row), static_cast<size_t>(place.width) * 4, page->second.at(x, y + row));
        }
        EXPECT_GT(place.texture->version(), versions[place.texture]) << "the device uploads the page again";
        versions[place.texture] = place.texture->version();
    }
    ASSERT_EQ(pages.pageCount(), 3u);
    for (size_t i = 0; i < pages.pageCount(); ++i) {
        const engine::Texture& page = pages.page(i);
        ASSERT_TRUE(expected.count(&page));
        EXPECT_EQ(page.pixels().rgba, expected.at(&page).rgba) << "page " << i;
    }
}

}  // namespace
