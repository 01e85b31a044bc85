#pragma once
// The game scene harness as a test fixture: each test gets its own engine,
// scene and temporary data folder.

#include <gtest/gtest.h>

#include "tests/game/play/game_scene_harness.h"

namespace PZMGame::testing {

class GameSceneTest : public ::testing::Test, public GameSceneHarness {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }
    void StartLevel(int level) { ASSERT_TRUE(GameSceneHarness::StartLevel(level)); }
    void StartLevelWithJoinablePair(int level) {
        ASSERT_TRUE(StartLevelWhere(level, [&] { return FindPair(true).has_value(); }));
    }
    void StartLevelWithBlockedEqualPair(int level) {
        ASSERT_TRUE(StartLevelWhere(level, [&] { return FindPair(false).has_value(); }));
    }
    void StartSolvableLevel(int level) {
        ASSERT_TRUE(StartLevelWhere(level, [&] { return !PlanClearingPairs().empty(); }));
    }
    void Press(const std::string& name) { ASSERT_TRUE(GameSceneHarness::Press(name)) << name; }
};

}  // namespace PZMGame::testing
