// Shipped files are read through SDL's file layer once the backend runs, the
// way a phone reads them from inside its package.
#include <gtest/gtest.h>

#include <string>

#include "base/asset_reader.h"
#include "engine/sdl/sdl_file_reader.h"
#include "tests/engine/gfx/gfx_fixture.h"

namespace gfxtest {
namespace {

class AssetReaderTest : public GfxTest {};

TEST_F(AssetReaderTest, TheBackendReadsShippedFilesThroughSdl) {
    const auto level = base::ReadAssetBytes(std::string(PZM_ASSETS_DIR) + "/LinkMap/iPhone/map_1.csv");
    ASSERT_TRUE(level.has_value());
    EXPECT_NE(level->find('1'), std::string::npos);
    const auto language = base::ReadAssetBytes(std::string(PZM_ASSETS_DIR) + "/Language/en.json");
    ASSERT_TRUE(language.has_value());
    EXPECT_NE(language->find("levelInfo#"), std::string::npos);
    EXPECT_FALSE(base::ReadAssetBytes(std::string(PZM_ASSETS_DIR) + "/Language/fr.json").has_value());
    // SDL's reader itself gives the same bytes as the plain one.
    EXPECT_EQ(engine::sdl::ReadFileThroughSdl(std::string(PZM_ASSETS_DIR) + "/LinkMap/iPhone/map_1.csv"), level);
}

TEST_F(AssetReaderTest, AnInstalledReaderServesEveryShippedFileAndCanBeUndone) {
    base::SetAssetReader([](const std::filesystem::path& path) -> std::optional<std::string> {
        return "packaged:" + path.filename().string();
    });
    EXPECT_EQ(base::ReadAssetBytes("Language/en.json"), "packaged:en.json");
    base::SetAssetReader({});
    EXPECT_FALSE(base::ReadAssetBytes("no/such/file").has_value());
    base::SetAssetReader(&engine::sdl::ReadFileThroughSdl);  // as the backend left it
}

}  // namespace
}  // namespace gfxtest
