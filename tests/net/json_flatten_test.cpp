/*
 * Checks how a JSON answer becomes a flat table of path and text, and when no table is given at
 * all. FlattenJsonObject takes the body and optional limits; TableFromResult puts a status check
 * in front of it. Refusals return an empty optional and log the reason, so several tests hold a
 * ScopedLogCapture while they call.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "net/json_flatten.h"
#include "net/server_answer.h"

namespace {
using net::FlatTable;

TEST(JsonFlatten, RegistrationAnswerGivesLeavesOnly) {
    const auto table = net::FlattenJsonObject(R"({"response": {"nickname": "玩家7", "userid": 7}})");
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, (FlatTable{{"response.nickname", "玩家7"}, {"response.userid", "7"}}));
    EXPECT_FALSE(table->contains("response"));
}

TEST(JsonFlatten, ArraysEmptyContainersAndOtherScalars) {
    const auto table = net::FlattenJsonObject(
        R"({"a": [1, {"b": "x"}, []], "c": {}, "d": true, "e": null, "f": 1.5, "g": -12, "h": ""})");
    ASSERT_TRUE(table);
    // Array items add an index to the path and object members add a dot and a name. Empty
    // containers have no leaf below them, so they appear as "[]" or "{}" instead of vanishing.
    EXPECT_EQ(*table, (FlatTable{{"a[0]", "1"},
                                 {"a[1].b", "x"},
                                 {"a[2]", "[]"},
                                 {"c", "{}"},
                                 {"d", "true"},
                                 {"e", "null"},
                                 {"f", "1.5"},
                                 {"g", "-12"},
                                 {"h", ""}}));
    EXPECT_EQ(net::FlattenJsonObject("{}"), FlatTable{});
}

TEST(JsonFlatten, AnythingButAnObjectIsRefusedWithALogLine) {
    for (const char* body : {"", "[1, 2]", "\"text\"", "7", "<html>oops</html>", "{\"a\": ", "{\"a\":1} x"}) {
        base::ScopedLogCapture log;
        EXPECT_FALSE(net::FlattenJsonObject(body)) << body;
        // Exactly one line: a refusal must not be silent, nor be reported twice.
        EXPECT_EQ(log.lines().size(), 1u) << body;
    }
}

TEST(JsonFlatten, SizeAndDepthAreBounded) {
    auto nested = [](int depth) {
        return "{\"x\": " + std::string(depth, '[') + "1" + std::string(depth, ']') + "}";
    };
    base::ScopedLogCapture log;
    // Eight arrays inside the object make nine levels, which fit in ten.
    EXPECT_TRUE(net::FlattenJsonObject(nested(8), {.maxBytes = 1024, .maxDepth = 10}));
    // About 400 KB stays below the 1 MiB byte limit, so it is the depth that refuses this body.
    EXPECT_FALSE(net::FlattenJsonObject(nested(200000), {.maxBytes = 1 << 20, .maxDepth = 32}));
    EXPECT_FALSE(net::FlattenJsonObject(R"({"a": "0123456789"})", {.maxBytes = 10, .maxDepth = 32}));
}

TEST(JsonFlatten, ABodyThatWouldMultiplyIntoAHugeTableIsRefused) {
    // Every leaf repeats the long name: 60 KB of body would make 400 MB of table.
    std::string body = "{\"" + std::string(20000, 'k') + "\": [1";
    for (int i = 1; i < 20000; ++i) body += ",1";
    body += "]}";
    // The body must fit the byte limit, or the refusal below would not prove that the table limit
    // works.
    ASSERT_LT(body.size(), net::FlattenLimits{}.maxBytes);
    base::ScopedLogCapture log;
    EXPECT_FALSE(net::FlattenJsonObject(body));
    EXPECT_TRUE(log.Contains("table would take more than"));
    // The paths a[0], a[1] and a[2] take 12 bytes and their values 3, so 15 is the exact fit and
    // 14 is one short.
    EXPECT_TRUE(net::FlattenJsonObject(R"({"a": [1, 2, 3]})", {.maxTableBytes = 15}));
    EXPECT_FALSE(net::FlattenJsonObject(R"({"a": [1, 2, 3]})", {.maxTableBytes = 14}));
}

TEST(JsonFlatten, OnlyA200ObjectAnswerGivesATable) {
    const std::string body = R"({"response": {"showads": 1}})";
    EXPECT_EQ(net::TableFromResult({200, body}), (FlatTable{{"response.showads", "1"}}));
    // The same well-formed body gives no table under status 500: the status decides before the
    // content counts.
    EXPECT_FALSE(net::TableFromResult({500, body}));
    EXPECT_FALSE(net::TableFromResult({0, ""}));
    base::ScopedLogCapture log;
    EXPECT_FALSE(net::TableFromResult({200, "Service Unavailable"}));
    EXPECT_TRUE(log.Contains("not valid JSON"));
}

}  // namespace
