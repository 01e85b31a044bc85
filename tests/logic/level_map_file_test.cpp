/*
 * Turns level map text into rows of cells and picks the map file that suits the screen's shape.
 * Parsing is strict about shape but lenient about content: uneven rows reject the whole file,
 * while an unknown mark is just an empty cell.
 */
#include "logic/level_map_file.h"

#include <gtest/gtest.h>

#include "base/log.h"

namespace PZMGame {
namespace {

// Each row is closed with a bar, so row lengths and the number of rows show up in the comparison.
std::string Pattern(const LevelCells& cells) {
    std::string text;
    for (const auto& row : cells) {
        for (BlockType t : row) text += t == BlockType_Fill ? '1' : '.';
        text += '|';
    }
    return text;
}

TEST(ParseLevelMap, CellsLineEndingsAndMarks) {
    struct Case {
        std::string text;
        std::string pattern;
    };
    const Case cases[] = {
        {"0,1,1,0", ".11.|"},
        {"1,,1", "1.1|"},
        {" 1,1 ,1", "..1|"},
        {"1,0,\n0,1,", "1..|.1.|"},      // a trailing comma makes an empty last cell
        {"1,1\r\n0,0\r\n", "11|..|"},    // CR LF, and a final break adds no row
        {"1,1\r0,1\n1,0", "11|.1|1.|"},  // CR and LF mixed
        {"\xEF\xBB\xBF"
         "1,0\n0,1",
         "1.|.1|"},                  // byte-order mark skipped
        {"01,1\n1,true", ".1|1.|"},  // only exactly "1" is a tile
    };
    for (const auto& c : cases) {
        auto cells = ParseLevelMap(c.text, "test");
        ASSERT_TRUE(cells) << c.text;
        EXPECT_EQ(Pattern(*cells), c.pattern) << c.text;
    }
}

TEST(ParseLevelMap, RejectsEmptyAndRaggedFilesWithALogLine) {
    // A byte-order mark alone counts as empty. A blank line in the middle is a row of one empty
    // cell, which does not match its neighbours.
    for (const char* text : {"", "\xEF\xBB\xBF", "1,1\n1", "1,1\n\n1,1", "1\n1,1"}) {
        base::ScopedLogCapture log;
        EXPECT_FALSE(ParseLevelMap(text, "LinkMap/iPad/map_3.csv")) << text;
        EXPECT_TRUE(log.Contains("LinkMap/iPad/map_3.csv")) << text;
    }
}

// Width over height decides: above 0.7 is iPad, above 0.5 is small_iPhone, the rest is iPhone.
// Exactly 0.5 and 0.7 stay in the lower class. In double precision 7/10 would compare as greater
// than 0.7f and move up a class.
TEST(DeviceClassPrefix, StrictThresholdsInSinglePrecision) {
    struct Case {
        int width, height;
        const char* prefix;
    };
    for (const Case& c :
         {Case{1080, 2340, "LinkMap/iPhone/map_"}, Case{1080, 1920, "LinkMap/small_iPhone/map_"},
          Case{1536, 2048, "LinkMap/iPad/map_"}, Case{1000, 2000, "LinkMap/iPhone/map_"},
          Case{700, 1000, "LinkMap/small_iPhone/map_"}, Case{7, 10, "LinkMap/small_iPhone/map_"},
          Case{701, 1000, "LinkMap/iPad/map_"}, Case{501, 1000, "LinkMap/small_iPhone/map_"}})
        EXPECT_EQ(DeviceClassPrefix(c.width, c.height), c.prefix) << c.width << "x" << c.height;
}

TEST(LevelMapRelativePath, LevelInDecimalWithoutPadding) {
    EXPECT_EQ(LevelMapRelativePath("LinkMap/iPad/map_", 12), "LinkMap/iPad/map_12.csv");
    EXPECT_EQ(LevelMapRelativePath("LinkMap/iPhone/map_", 7), "LinkMap/iPhone/map_7.csv");
}

}  // namespace
}  // namespace PZMGame
