// Glyph pages: small for little text, square after the first, every glyph
// found again where its place says.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/font.h"

namespace {

using engine::Color;
using engine::GlyphPages;
using engine::PixelImage;

PixelImage Bitmap(int width, int height, int shade) {
    PixelImage bitmap(width, height);
    bitmap.Fill(Color::FromBytes(255, 255, 255, static_cast<uint8_t>(shade)));
    return bitmap;
}

// The place's texels hold the bitmap, and its corners sit on whole texels.
void ExpectFoundAgain(const GlyphPages::Place& place, const PixelImage& bitmap) {
    const engine::Texture& page = *place.texture;
    const float x = place.u0 * static_cast<float>(page.width()), y = place.v0 * static_cast<float>(page.height());
    ASSERT_EQ(x, std::floor(x));
    ASSERT_EQ(y, std::floor(y));
    EXPECT_EQ(place.u1 * static_cast<float>(page.width()) - x, static_cast<float>(place.width));
    EXPECT_EQ(place.v1 * static_cast<float>(page.height()) - y, static_cast<float>(place.height));
    for (int row = 0; row < place.height; ++row) {
        for (int column = 0; column < place.width; ++column) {
            const uint8_t* texel = page.pixels().at(static_cast<int>(x) + column, static_cast<int>(y) + row);
            ASSERT_EQ(texel[3], bitmap.at(column, row)[3]) << column << "," << row;
        }
    }
}

TEST(GlyphPages, AFewWordsHoldAShortPage) {
    GlyphPages pages;
    std::vector<std::pair<GlyphPages::Place, PixelImage>> packed;
    for (int i = 0; i < 12; ++i) {
        PixelImage bitmap = Bitmap(30, 40, 10 + i);
        packed.emplace_back(pages.Pack(bitmap), bitmap);
    }
    ASSERT_EQ(pages.pageCount(), 1u);
    EXPECT_EQ(pages.page(0).width(), 512);
    EXPECT_EQ(pages.page(0).height(), 128);
    for (const auto& [place, bitmap] : packed) ExpectFoundAgain(place, bitmap);
}

TEST(GlyphPages, PagesAfterTheFirstAreSquareAndATallGlyphGetsATallEnoughFirstPage) {
    GlyphPages pages;
    std::vector<std::pair<GlyphPages::Place, PixelImage>> packed;
    // A first glyph of 200 rows gets a first page that holds it; glyphs of
    // 60 x 60 then fill the pages shelf by shelf.
    for (int i = 0; i < 120; ++i) {
        PixelImage bitmap = i == 0 ? Bitmap(50, 200, 99) : Bitmap(60, 60, 1 + i);
        packed.emplace_back(pages.Pack(bitmap), bitmap);
    }
    std::vector<int> heights;
    for (size_t i = 0; i < pages.pageCount(); ++i) heights.push_back(pages.page(i).height());
    EXPECT_EQ(heights, (std::vector<int>{256, 512, 512}));
    for (const auto& [place, bitmap] : packed) ExpectFoundAgain(place, bitmap);
    // Larger than any page: cut to the largest.
    const GlyphPages::Place huge = pages.Pack(Bitmap(600, 700, 7));
    EXPECT_EQ(huge.width, 510);
    EXPECT_EQ(huge.height, 510);
    EXPECT_EQ(huge.texture->height(), 512);
}

}  // namespace
