// The pzm command line and script parsing, and the dump's JSON text.
#include <gtest/gtest.h>

#include "app/json_writer.h"
#include "app/options.h"
#include "app/script.h"

namespace {

TEST(ScriptParse, CommandsWithTheirArgumentsCommentsAndRestOfLineTexts) {
    const pzm::ParsedScript script = pzm::ParseScript(
        "# a whole-line comment\n"
        "\n"
        "scene LevelScene   # trailing comment\r\n"
        "  wait 0.5\n"
        "tap 10 20.5\n"
        "settext nickname Ada  Lovelace#1\n"
        "host onReward GameExchange some text\n"
        "host adsClose GameShop\n"
        "dump\n");
    // An errorLine of 0 means the whole script parsed. The assertion stops the test here, with the
    // parser's message, before the commands are looked at.
    ASSERT_EQ(script.errorLine, 0) << script.error;
    const struct {
        int line;
        const char* name;
        std::vector<std::string> args;
    } expected[] = {
        {3, "scene", {"LevelScene"}},
        {4, "wait", {"0.5"}},
        {5, "tap", {"10", "20.5"}},
        {6, "settext", {"nickname", "Ada  Lovelace#1"}},  // '#' inside a word is text
        {7, "host", {"onReward", "GameExchange", "some text"}},
        {8, "host", {"adsClose", "GameShop"}},
        {9, "dump", {}},
    };
    // Must be an assertion, because the loop below indexes commands by the size of the expected
    // table.
    ASSERT_EQ(script.commands.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(script.commands[i].line, expected[i].line) << i;
        EXPECT_EQ(script.commands[i].name, expected[i].name) << i;
        EXPECT_EQ(script.commands[i].args, expected[i].args) << i;
    }
}

TEST(ScriptParse, TheFirstBadLineIsReportedBeforeAnythingRuns) {
    // The integer cases lie outside 32 bits: 4294967296 is 2 to the power 32, which would turn
    // into 0 if it were cut to an int. 1e99 is likewise too large for a float.
    const struct {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"dump\njump 3\n", 2, "unknown command 'jump'"},
        {"frames\n", 1, "frames takes 1 argument(s), got 0"},
        {"frames 1.5\n", 1, "frames: '1.5' is not an integer"},
        {"tap 1 2 3\n", 1, "tap takes 2 argument(s), got 3"},
        {"wait 1\nsetint level x\n", 2, "setint: 'x' is not an integer"},
        {"host onReward\n", 1, "host takes 2 to 3 argument(s), got 1"},
        {"dump now\n", 1, "dump takes 0 argument(s), got 1"},
        // Numbers the driver could not hold used to pass here and then abort
        // the game there; forms that one standard library reads and another
        // does not are refused alike.
        {"wait 1e99\n", 1, "wait: '1e99' is not a number"},
        {"frames 99999999999\n", 1, "frames: '99999999999' is not an integer"},
        {"setint level 4294967296\n", 1, "setint: '4294967296' is not an integer"},
        {"tap 0x10 5\n", 1, "tap: '0x10' is not a number"},
        {"wait inf\n", 1, "wait: 'inf' is not a number"},
        {"wait nan\n", 1, "wait: 'nan' is not a number"},
        {"wait +1\n", 1, "wait: '+1' is not a number"},
        {"wait 1e\n", 1, "wait: '1e' is not a number"},
        {"tap . 5\n", 1, "tap: '.' is not a number"},
    };
    for (const auto& c : cases) {
        const pzm::ParsedScript script = pzm::ParseScript(c.text);
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        EXPECT_EQ(script.error, c.error) << c.text;
    }
}

// Both functions return a value that can be empty, which is how a refused text is told from a real
// 0. The floats are compared exactly, so "2E-1" must give the same float as the literal 0.2f.
TEST(ScriptParse, NumbersReadAsPlainDecimalsInAnyLocale) {
    const struct {
        const char* text;
        float value;
    } floats[] = {{"0.5", 0.5f}, {"-2", -2.0f}, {".25", 0.25f}, {"3.", 3.0f}, {"1.5e2", 150.0f}, {"2E-1", 0.2f}};
    for (const auto& c : floats) EXPECT_EQ(pzm::ScriptFloat(c.text), c.value) << c.text;
    EXPECT_EQ(pzm::ScriptInt("-12"), -12);
    // The largest 32-bit int is accepted and the next number up is refused, not wrapped or
    // clamped.
    EXPECT_EQ(pzm::ScriptInt("2147483647"), 2147483647);
    EXPECT_FALSE(pzm::ScriptInt("2147483648"));
    // A whole value is not enough: a decimal point makes the text a non-integer.
    EXPECT_FALSE(pzm::ScriptInt("1.0"));
}

// Parsing reports mistakes in the error text, and an empty error means the options can be used.
TEST(Options, FlagsAndTheirMistakes) {
    const pzm::ParsedOptions window = pzm::ParseOptions({"--size", "720x1280", "--lang", "zh_cn", "--level", "12"});
    ASSERT_TRUE(window.error.empty()) << window.error;
    EXPECT_EQ(window.options.width, 720);
    EXPECT_EQ(window.options.height, 1280);
    EXPECT_EQ(window.options.language, "zh_cn");
    EXPECT_EQ(window.options.level, 12);
    EXPECT_FALSE(window.options.headless);

    // "-" is taken as the value of --script, although it starts like a flag.
    const pzm::ParsedOptions headless = pzm::ParseOptions({"--headless", "--script", "-", "--data-dir", "d", "--assets", "a"});
    ASSERT_TRUE(headless.error.empty()) << headless.error;
    EXPECT_TRUE(headless.options.headless);
    EXPECT_EQ(headless.options.script, "-");
    EXPECT_FALSE(headless.options.width);  // the mode's default applies

    // The two --headless cases are a pair: headless mode and a script each require the other, so
    // either one alone is refused. In "0x100" the part before the x is 0, below the minimum of 16.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--size", "big"}, "--size wants WxH (16..8192 each), not big"},
        {{"--size", "0x100"}, "--size wants WxH (16..8192 each), not 0x100"},
        {{"--level", "0"}, "--level wants a level number from 1, not 0"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--fullscreen"}, "unknown argument --fullscreen"},
    };
    for (const auto& c : bad) EXPECT_EQ(pzm::ParseOptions(c.args).error, c.error) << c.args[0];
}

// Numbers keep at most four decimals and lose trailing zeros: 0.12345 becomes 0.1235, 2 has no
// point, and negative zero is written as 0. Commas come from the writer, not from the caller.
TEST(JsonWriter, EscapesTextAndTrimsNumbers) {
    pzm::JsonWriter json;
    json.BeginObject()
        .Key("text").String("a \"quote\"\\ and\nline\x01 中文")
        .Key("numbers").BeginArray().Number(1.5).Number(2).Number(-0.0).Number(0.12345).Int(-7).EndArray()
        .Key("nothing").Null()
        .Key("yes").Bool(true)
        .Key("inner").Raw("{\"k\":1}")
        .EndObject();
    EXPECT_EQ(json.text(),
              "{\"text\":\"a \\\"quote\\\"\\\\ and\\nline\\u0001 中文\",\"numbers\":[1.5,2,0,0.1235,-7],"
              "\"nothing\":null,\"yes\":true,\"inner\":{\"k\":1}}");
}

}  // namespace
