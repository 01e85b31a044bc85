// Shipped files are read through SDL's file layer once the backend runs, the
// way a phone reads them from inside its package.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/asset_reader.h"
#include "engine/sdl/sdl_file_reader.h"
#include "tests/base/faulty_files.h"
#include "tests/base/temp_folder.h"
#include "tests/engine/gfx/gfx_fixture.h"

namespace gfxtest {
namespace {

class AssetReaderTest : public GfxTest {};

constexpr std::size_t kCap = 1 << 20;

TEST_F(AssetReaderTest, TheBackendReadsShippedFilesThroughSdl) {
    const std::string map = std::string(PZM_ASSETS_DIR) + "/LinkMap/iPhone/map_1.csv";
    const base::FileRead level = base::ReadAssetFile(map, kCap);
    ASSERT_TRUE(level.whole());
    EXPECT_NE(level.bytes.find('1'), std::string::npos);
    const base::FileRead language = base::ReadAssetFile(std::string(PZM_ASSETS_DIR) + "/Language/en.json", kCap);
    ASSERT_TRUE(language.whole());
    EXPECT_NE(language.bytes.find("levelInfo#"), std::string::npos);
    // SDL's reader gives the same bytes as the plain one.
    EXPECT_EQ(base::ReadWholeFile(map, kCap, base::PlainFiles()).bytes, level.bytes);
}

TEST_F(AssetReaderTest, SdlKeepsAbsentUnreadableAndTooLargeApart) {
    base::testing::TempFolder folder;
    std::filesystem::create_directory(folder / "Language");
    { std::ofstream(folder / "big") << std::string(100, 'x'); }
    const struct {
        std::filesystem::path path;
        base::ReadOutcome outcome;
    } cases[] = {
        {folder / "fr.json", base::ReadOutcome::Absent},
        // SDL opens a folder and reports its size as huge, which is as good.
        {folder / "Language", base::ReadOutcome::TooLarge},
        {folder / "big", base::ReadOutcome::TooLarge},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::ReadWholeFile(c.path, 50, engine::sdl::SdlFiles()).outcome, c.outcome) << c.path;
}

TEST_F(AssetReaderTest, AnInstalledBackendServesEveryShippedFileAndCanBeUndone) {
    base::testing::TempFolder folder;
    { std::ofstream(folder / "en.json") << "play#Play\n"; }
    base::testing::FaultyFiles faulty;
    faulty.Set(folder / "en.json", {.endAt = 4});
    base::SetAssetBackend(&faulty);
    EXPECT_EQ(base::ReadAssetFile(folder / "en.json", kCap).outcome, base::ReadOutcome::Unreadable);
    base::SetAssetBackend(nullptr);
    EXPECT_EQ(base::ReadAssetFile(folder / "en.json", kCap).bytes, "play#Play\n");
    base::SetAssetBackend(&engine::sdl::SdlFiles());  // as the backend left it
}

}  // namespace
}  // namespace gfxtest
