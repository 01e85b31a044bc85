/*
 * Checks how numbered placeholders are filled and that text which is no valid placeholder comes
 * through unchanged.
 */
#include "base/format.h"

#include <gtest/gtest.h>

TEST(Format, FillsNumberedPlaceholders) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    // With arguments 3 and 5, "{1}{0}{1}" gives "535"; index 7 has no argument, so its braces
    // stay.
    const Case cases[] = {
        {"x-->{0}y---{1}", "x-->3y---5"},
        {"{1}{0}{1}", "535"},
        {"spirte{0}{1}", "spirte35"},
        {"{{0}} stays", "{0} stays"},
        {"missing {7} kept", "missing {7} kept"},
        {"unclosed {0", "unclosed {0"},
        {"<#FFFFFF>关卡:</color><#F6FF9C>{0}</color>", "<#FFFFFF>关卡:</color><#F6FF9C>3</color>"},
    };
    for (const auto& c : cases) EXPECT_EQ(base::Format(c.pattern, 3, 5), c.expected) << c.pattern;
}

TEST(Format, AcceptsTextAndNumbers) {
    EXPECT_EQ(base::Format("{0}:{1}:{2}", std::string("a"), "b", 2.5), "a:b:2.5");
}
