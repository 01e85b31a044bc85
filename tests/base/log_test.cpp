/*
 * Checks that log captures nest: the innermost one receives the lines, and its end hands logging
 * back to the one before.
 */
#include "base/log.h"

#include <gtest/gtest.h>

TEST(DebugLog, CaptureCollectsLinesAndRestoresPreviousSink) {
    EXPECT_FALSE(base::DebugLogEnabled());
    {
        base::ScopedLogCapture outer;
        base::DebugLog("outer line");
        {
            base::ScopedLogCapture inner;
            base::DebugLog("inner line");
            // The inner capture takes the line alone; outer's list below lacks it.
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner line"});
        }
        base::DebugLog("outer again");
        EXPECT_EQ(outer.lines(), (std::vector<std::string>{"outer line", "outer again"}));
        EXPECT_TRUE(outer.Contains("again"));
    }
    EXPECT_FALSE(base::DebugLogEnabled());
}
