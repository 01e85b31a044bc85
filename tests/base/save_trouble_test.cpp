/*
 * Checks how often trouble with saving is logged and shown to the player. The reports, the
 * listener and an alert still waiting are shared by the whole process, so each test reports its
 * paths as recovered and clears the listener before it ends; otherwise the next test would start
 * in the middle of old trouble.
 */
#include "base/save_trouble.h"

#include <gtest/gtest.h>

#include "base/log.h"

namespace base {
namespace {

TEST(SaveTrouble, OneLineAndOneToastPerTroubleNotPerRetry) {
    int alerts = 0;
    SetSaveAlertListener([&] { ++alerts; });
    ScopedLogCapture log;
    for (int retry = 0; retry < 3; ++retry) ReportSaveTrouble("/data/a", "a cannot be written", SaveAlert::Once);
    // A second path in trouble gets its own log line but no second alert, because the first alert
    // still stands.
    ReportSaveTrouble("/data/b", "b cannot be written", SaveAlert::Once);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"a cannot be written", "b cannot be written"}));
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(InSaveTrouble("/data/a"));

    ReportSaveRecovered("/data/a");
    ReportSaveRecovered("/data/never");  // nothing to say
    EXPECT_EQ(log.lines().back(), "/data/a is saved again");
    EXPECT_FALSE(InSaveTrouble("/data/a"));

    // A win that could not be stored is told every time; a backup only logged.
    ReportSaveTrouble("/data/b", "again", SaveAlert::Always);
    ReportSaveTrouble("/data/c", "backup", SaveAlert::Never);
    EXPECT_EQ(alerts, 2);
    ReportSaveRecovered("/data/b");
    ReportSaveRecovered("/data/c");
    SetSaveAlertListener({});
}

TEST(SaveTrouble, AnAlertBeforeTheListenerIsDeliveredOnInstall) {
    // With no listener the alert has to wait, and installing one delivers it at once.
    SetSaveAlertListener({});
    ReportSaveTrouble("/data/early", "early trouble", SaveAlert::Once);
    int alerts = 0;
    SetSaveAlertListener([&] { ++alerts; });
    EXPECT_EQ(alerts, 1);
    ReportSaveTrouble("/data/early2", "more", SaveAlert::Once);
    EXPECT_EQ(alerts, 1);
    ReportSaveRecovered("/data/early");
    ReportSaveRecovered("/data/early2");
    SetSaveAlertListener({});
}

}  // namespace
}  // namespace base
