// Lints every shipped level map and checks that docs/levels.md still describes
// them. The shares in the table come from the level tool's solver; this test
// only recomputes fingerprints, so it stays fast.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "logic/level_map_file.h"
#include "tools/levels/device_classes.h"
#include "tools/levels/level_table.h"
#include "tools/levels/map_file_check.h"
#include "tools/levels/share_bands.h"

namespace {
using namespace PZMTools;

// Binary mode keeps CR LF pairs as they are, so line-end checks and fingerprints see the exact
// bytes. A file that cannot be opened yields an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference points into the list behind DeviceClasses(), so nothing is copied. An unknown
// folder throws, which fails the test instead of judging a map on the wrong screen.
const DeviceClass& ClassNamed(std::string_view folder) {
    for (const DeviceClass& deviceClass : DeviceClasses())
        if (deviceClass.folder == folder) return deviceClass;
    throw std::runtime_error("no such class");
}

TEST(MapFileProblems, CatchesEachFault) {
    // A ring of exactly 8 tiles, the fewest allowed, so the sound case also covers that limit.
    const std::string good = "1,1,1\n1,0,1\n1,1,1\n";
    EXPECT_TRUE(MapFileProblems(good, ClassNamed("iPhone")).empty());

    struct Case {
        const char* what;
        std::string text;
        std::string_view folder;
    };
    // The cases try to break one rule at a time. The short board has 6 tiles, an even number, so
    // only the minimum is at stake; the ten-column board has 10 tiles, so its count is fine and
    // its width is not. The tablet board has 8 tiles in two columns, which makes the cells wide
    // and four rows too tall.
    const Case cases[] = {
        {"CR LF line ends", "1,1,1\r\n1,0,1\r\n1,1,1\r\n", "iPhone"},
        {"no LF after the last line", "1,1,1\n1,0,1\n1,1,1", "iPhone"},
        {"an empty line", "1,1,1\n\n1,0,1\n1,1,1\n", "iPhone"},
        {"a cell other than 0 or 1", "1,1,1\n1,2,1\n1,1,1\n", "iPhone"},
        {"a blank beside a 1", "1,1,1\n1,0, 1\n1,1,1\n", "iPhone"},
        {"an empty cell", "1,1,1\n1,,1\n1,1,1\n", "iPhone"},
        {"lines of different lengths", "1,1,1,1\n1,1,1\n1,1,1\n", "iPhone"},
        {"an odd tile count", "1,1,1\n1,1,1\n1,1,1\n", "iPhone"},
        {"fewer than 8 tiles", "1,1,1\n0,0,0\n1,1,1\n", "iPhone"},
        {"ten columns on a tall phone", "1,1,1,1,1,1,1,1,1,1\n", "iPhone"},
        {"too tall for a tablet", std::string("1,1\n1,1\n1,1\n1,1\n"), "iPad"},
        {"an empty file", "", "small_iPhone"},
    };
    // Only the presence of a problem is checked here, not which one.
    for (const Case& c : cases) EXPECT_FALSE(MapFileProblems(c.text, ClassNamed(c.folder)).empty()) << c.what;
}

// The game centres a board by its tallest single column and widest single row,
// not by the tiles' bounding box. Both boards below fit the band by their row
// count, yet the layout pushes tiles off the screen.
TEST(MapFileProblems, PlacesTheTilesWithTheGamesLayout) {
    struct Case {
        const char* what;
        std::string text;
        std::string_view problem;  // empty: the board is in sight
    };
    // Each board has 8 tiles and 4 rows. In the first the tallest column holds 3 tiles against 4
    // rows, while a full row of 3 keeps it centred sideways. In the last the widest row holds 2
    // tiles against 3 columns, while the middle column holds 4 and keeps it centred vertically. So
    // each faulty board is off in one direction only.
    const Case cases[] = {
        {"a stem above the block: the tallest column is shorter than the board, so the board is drawn "
         "half a cell low",
         "1,0,0\n1,1,1\n0,1,1\n0,1,1\n", "into the bottom bar"},
        {"a column that runs the board's full height keeps it centred", "1,0,0\n1,1,1\n1,1,1\n1,0,0\n", ""},
        {"a staircase: no row spans the width, so the board is drawn half a cell right",
         "1,1,0\n1,1,0\n0,1,1\n0,1,1\n", "past the right side"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = MapFileProblems(c.text, ClassNamed("iPhone"));
        // This case has to leave the loop early: an empty text is found in any string, so the
        // search below would prove nothing.
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what;
            continue;
        }
        // Exactly one problem is expected, and the fatal check also guards the access to the first
        // entry.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
    }
}

// The fit of a map is judged on its class's typical screen. That holds only if the game, given the
// same screen size, loads from the same folder.
TEST(DeviceClasses, AgreeWithTheGamesChoiceOfFolder) {
    for (const DeviceClass& deviceClass : DeviceClasses())
        EXPECT_EQ(PZMGame::DeviceClassPrefix(deviceClass.screenWidth, deviceClass.screenHeight),
                  "LinkMap/" + std::string(deviceClass.folder) + "/map_");
}

TEST(ShippedLevelMaps, EveryFileIsWellFormedAndFitsItsScreen) {
    for (const DeviceClass& deviceClass : DeviceClasses())
        for (int level = 1; level <= kLevelCount; ++level) {
            const std::string path = LevelMapPath(deviceClass, level);
            const std::filesystem::path file = std::filesystem::path(PZM_ASSETS_DIR) / path;
            // Checked first because a missing file would read as empty text and be reported as a
            // badly formed map.
            ASSERT_TRUE(std::filesystem::exists(file)) << path;
            // Each problem is a failure of its own that does not stop the test, so one run lists
            // the faults of all the files it reads.
            for (const std::string& problem : MapFileProblems(ReadText(file), deviceClass))
                ADD_FAILURE() << path << ": " << problem;
        }
}

// Reads and parses the document afresh for each test. The raw text is kept beside the rows because
// one test compares it character by character.
class LevelTable : public testing::Test {
protected:
    void SetUp() override {
        document_ = ReadText(std::filesystem::path(PZM_SOURCE_DIR) / "docs" / "levels.md");
        auto rows = ParseLevelTable(document_);
        // A fatal failure in SetUp keeps the test body from running, so no test works on rows that
        // were not read.
        ASSERT_TRUE(rows.has_value()) << "docs/levels.md has a row that cannot be read";
        rows_ = std::move(*rows);
    }

    std::string document_;
    std::vector<LevelTableRow> rows_;
};

TEST_F(LevelTable, DescribesEveryShippedFileAsItIs) {
    // The rows are walked by a running index below, so their number must be right before the first
    // access.
    ASSERT_EQ(rows_.size(), static_cast<std::size_t>(kLevelCount) * DeviceClasses().size());
    std::size_t i = 0;
    for (int level = 1; level <= kLevelCount; ++level)
        for (const DeviceClass& deviceClass : DeviceClasses()) {
            const LevelTableRow& row = rows_[i++];
            const std::string path = LevelMapPath(deviceClass, level);
            // Rows go by level first and then by class. These two checks are fatal because one row
            // missing or out of place would compare every later row with the wrong file.
            ASSERT_EQ(row.level, level) << path;
            ASSERT_EQ(row.deviceFolder, deviceClass.folder) << path;
            const std::string text = ReadText(std::filesystem::path(PZM_ASSETS_DIR) / path);
            // The fingerprint covers the file's text, so even an edit that leaves the tile count
            // and size alone makes the table's row stale.
            EXPECT_EQ(row.fingerprint, ContentFingerprint(text)) << path << " changed: run the level tool";
            const auto cells = PZMGame::ParseLevelMap(text, path);
            ASSERT_TRUE(cells.has_value()) << path;
            // Tiles and size are counted again from the cells the game's own parser returns, not
            // taken from the text.
            int tiles = 0;
            for (const auto& line : *cells)
                tiles += static_cast<int>(std::count(line.begin(), line.end(), PZMGame::BlockType_Fill));
            EXPECT_EQ(row.tiles, tiles) << path;
            EXPECT_EQ(row.cols, static_cast<int>((*cells)[0].size())) << path;
            EXPECT_EQ(row.rows, static_cast<int>(cells->size())) << path;
        }
}

// A round trip: the rows parsed from the document are written out again and must give back the
// same text.
TEST_F(LevelTable, IsWrittenExactlyAsTheToolWritesIt) {
    // The summary is derived from the rows, so a hand edit of either shows here.
    EXPECT_EQ(document_, LevelTableMarkdown(rows_));
}

TEST_F(LevelTable, SharesAndSizesFollowTheDifficultyCurve) {
    // The limits apply to every row, so a level must meet them on each device class separately.
    for (const LevelTableRow& row : rows_) {
        const std::string where = row.deviceFolder + " level " + std::to_string(row.level);
        // A share measured on fewer deals than this is not accepted, whatever its value.
        EXPECT_GE(row.deals, 1000) << where;
        EXPECT_GE(row.share(), BandOfLevel(row.level).minShare) << where;
        if (row.level <= 10) {
            EXPECT_GE(row.tiles, 8) << where;
            EXPECT_LE(row.tiles, 20) << where;
        }
        // Selects the last five levels: were there 100 levels, these would be 96 to 100.
        if (row.level > kLevelCount - 5) {
            EXPECT_GE(row.tiles, 100) << where;
        }
    }
}

}  // namespace
