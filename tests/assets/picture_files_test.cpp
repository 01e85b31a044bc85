// Every picture the game loads decodes as a PNG with alpha, at its size, and
// shows something, and the game's own PNG decoder gives exactly the pixels
// SDL_image gives; no stray picture lies in the folder that nobody lists.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "engine/render/png_decode.h"
#include "tests/assets/resource_paths.h"

namespace {

namespace fs = std::filesystem;
using pzm_asset_tests::AllPictures;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

fs::path AssetsDir() { return fs::path(PZM_ASSETS_DIR); }

// Decodes the file and returns it as 32-bit RGBA, or null when it does not decode.
Surface LoadRgba(const fs::path& file) {
  Surface raw(IMG_Load(file.string().c_str()));
  if (!raw) return nullptr;
  // RGBA32 puts the bytes in the order R, G, B, A on any machine, which is why the tests find
  // alpha at x * 4 + 3. The raw surface is freed on return.
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Compares the leading bytes because IMG_Load goes by content and would also accept another format
// named .png. A file shorter than 8 bytes fails.
bool HasPngSignature(const fs::path& file) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return false;
  unsigned char head[8] = {};
  const size_t got = SDL_RWread(rw, head, 1, sizeof head);
  SDL_RWclose(rw);
  return got == sizeof head && std::equal(head, head + 8, kSignature);
}

struct AlphaStats {
  int opaque = 0;       // alpha 255
  int transparent = 0;  // alpha 0
  int total = 0;
};

AlphaStats CountAlpha(SDL_Surface* s) {
  AlphaStats stats;
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface row may be longer than w * 4.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const uint8_t a = row[x * 4 + 3];
      stats.opaque += a == 255;
      stats.transparent += a == 0;
      ++stats.total;
    }
  }
  return stats;
}

// Looks at the surface as loaded, because LoadRgba's conversion gives every picture an alpha
// channel. A paletted picture counts as having none.
bool FileHasAlphaChannel(const fs::path& file) {
  Surface raw(IMG_Load(file.string().c_str()));
  return raw && SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
}

// The game decodes its PNGs with libpng straight into its own buffer: the
// pixels must be byte for byte those SDL_image reads.
void ExpectTheGameDecodesTheSamePixels(const fs::path& file, SDL_Surface* sdl) {
  const std::optional<std::string> bytes = base::ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  const engine::PngDecoding decoded = engine::DecodePng(*bytes, 1 << 15);
  ASSERT_TRUE(decoded.image) << decoded.problem;
  ASSERT_EQ(decoded.image->width, sdl->w);
  ASSERT_EQ(decoded.image->height, sdl->h);
  bool same = true;
  for (int y = 0; y < sdl->h && same; ++y) {
    const auto* row = static_cast<const uint8_t*>(sdl->pixels) + static_cast<size_t>(y) * sdl->pitch;
    same = std::equal(row, row + static_cast<size_t>(sdl->w) * 4, decoded.image->at(0, y));
  }
  EXPECT_TRUE(same) << "the game's decoder reads other pixels";
}

class PictureFiles : public ::testing::Test {
 protected:
  // Set up per test, so a failure here fails the test instead of skipping it.
  void SetUp() override {
    // With no subsystem requested, the tests need no display.
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested rather than
    // zero for success.
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
  }
  void TearDown() override {
    IMG_Quit();
    SDL_Quit();
  }
};

TEST_F(PictureFiles, EveryListedPictureDecodesWithAlphaAtItsSize) {
  for (const auto& picture : AllPictures()) {
    SCOPED_TRACE(picture.path);
    const fs::path file = AssetsDir() / (picture.path + ".png");
    ASSERT_TRUE(fs::exists(file)) << "missing " << file;
    EXPECT_TRUE(HasPngSignature(file));
    EXPECT_TRUE(FileHasAlphaChannel(file));
    Surface pic = LoadRgba(file);
    ASSERT_TRUE(pic) << IMG_GetError();
    EXPECT_GT(pic->w, 0);
    EXPECT_GT(pic->h, 0);
    if (picture.width > 0) {
      EXPECT_EQ(pic->w, picture.width);
      EXPECT_EQ(pic->h, picture.height);
    }
    const AlphaStats alpha = CountAlpha(pic.get());
    EXPECT_LT(alpha.transparent, alpha.total) << "picture is fully transparent";
    ExpectTheGameDecodesTheSamePixels(file, pic.get());
  }
}

TEST_F(PictureFiles, SpritesKeepAMarginAndBackgroundsAreOpaque) {
  // Board sprites are drawn over their tile: their corners must stay clear so
  // the rounded tile and the cell gap show through.
  std::vector<std::string> sprites = {"Images/Icons/Game/Tile/VRBTile", "Images/Icons/Game/Blocks/VRBBubble"};
  for (const auto& name : pzm_asset_tests::AnimalNames()) sprites.push_back(pzm_asset_tests::AnimalPath(name));
  for (const auto& path : sprites) {
    SCOPED_TRACE(path);
    Surface pic = LoadRgba(AssetsDir() / (path + ".png"));
    ASSERT_TRUE(pic);
    const auto* px = static_cast<const uint8_t*>(pic->pixels);
    // Used for both x and y, so the sprites must be square; at 192 pixels the corners lie at 0 and
    // 191.
    const int last = pic->w - 1;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
      EXPECT_EQ(px[y * pic->pitch + x * 4 + 3], 0) << "corner " << x << "," << y;
    }
  }
  for (const char* bg : {"HomeBg", "LevelBg", "GameBg"}) {
    SCOPED_TRACE(bg);
    Surface pic = LoadRgba(AssetsDir() / (std::string("Images/UI/Backgrounds/") + bg + ".png"));
    ASSERT_TRUE(pic);
    const AlphaStats alpha = CountAlpha(pic.get());
    // A single pixel below alpha 255 fails the background.
    EXPECT_EQ(alpha.opaque, alpha.total);
  }
}

// Compares each animal's decoded pixels with those of all the animals before it, so two files that
// are compressed differently but look the same still fail.
TEST_F(PictureFiles, NoTwoAnimalsShareAPicture) {
  std::vector<std::vector<uint8_t>> seen;
  for (const auto& name : pzm_asset_tests::AnimalNames()) {
    SCOPED_TRACE(name);
    Surface pic = LoadRgba(AssetsDir() / (pzm_asset_tests::AnimalPath(name) + ".png"));
    ASSERT_TRUE(pic);
    const auto* bytes = static_cast<const uint8_t*>(pic->pixels);
    // The pixels are copied because the surface is freed at the end of each round, while seen
    // keeps them for later comparisons.
    std::vector<uint8_t> pixels(bytes, bytes + static_cast<size_t>(pic->pitch) * pic->h);
    for (const auto& other : seen) EXPECT_NE(pixels, other);
    seen.push_back(std::move(pixels));
  }
}

// Checks the opposite direction to the first test, from the folder to the list, so a new picture
// also needs an entry in AllPictures.
TEST_F(PictureFiles, EveryPictureInTheFolderIsAListedResource) {
  std::set<std::string> listed;
  for (const auto& picture : AllPictures()) listed.insert(picture.path);
  const fs::path images = AssetsDir() / "Images";
  ASSERT_TRUE(fs::is_directory(images));
  for (const auto& entry : fs::recursive_directory_iterator(images)) {
    if (!entry.is_regular_file()) continue;
    // Brings the file to the form of the list: "Images/UI/Home/Logo.png" becomes
    // "Images/UI/Home/Logo". As the extension is gone by then, a Logo.jpg would match the list and
    // be caught by the extension check alone.
    const std::string rel = fs::relative(entry.path(), AssetsDir()).replace_extension().generic_string();
    EXPECT_EQ(entry.path().extension(), ".png") << rel;
    EXPECT_TRUE(listed.count(rel)) << "unlisted picture " << rel;
  }
}

}  // namespace
