/*
 * Drives scene changes and a few small shell components on a bare engine runtime, without the
 * shipped scenes. Two registered scenes each create one marker object, so finding a marker tells
 * which scene is loaded. A requested load takes effect at the next Frame call, so the tests check
 * the state both before and after stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/shell/home_scene_obj.h"
#include "game/shell/scene_transition_animation.h"
#include "game/shell/scene_transition_manager.h"
#include "game/shell/stage_opening.h"
#include "logic/game_environment.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

using PZMGame::SceneTransitionAnimation;

class SceneTransitionTest : public shelltest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The function runs when the scene is loaded, and its marker disappears with the scene.
        engine::SceneManager::Register("First", [] { engine::CreateObject("firstMarker"); });
        engine::SceneManager::Register("LevelScene", [] { engine::CreateObject("levelMarker"); });
        engine::SceneManager::LoadSceneAsync("First");
        // Completes the load of "First", so each test starts with "firstMarker" in place.
        Frame();
    }
    void Frame() { runtime_.Frame(1.0f / 60); }

    engine::Runtime runtime_;
};

TEST_F(SceneTransitionTest, LoadLevelReplacesTheSceneAtTheNextFrameWithoutAFade) {
    engine::GameObject* transition = SceneTransitionAnimation::LoadLevel("LevelScene");
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->name, "Transition");
    EXPECT_EQ(transition->GetSiblingIndex(), 1);  // after "firstMarker": last among the roots
    // The request alone changes nothing; the old scene stays until the next frame.
    EXPECT_NE(engine::GameObject::Find("firstMarker"), nullptr);

    // Taken before the frame that destroys the object, as the raw pointer must not be used after
    // it.
    const engine::ObjectRef kept = transition;
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelScene");
    EXPECT_NE(engine::GameObject::Find("levelMarker"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("firstMarker"), nullptr);
    EXPECT_FALSE(kept) << "the transition goes with the old scene";
}

TEST_F(SceneTransitionTest, AnUnknownSceneLoadsNothingAndTheSequenceEnds) {
    engine::GameObject* holder = engine::CreateObject("button");
    auto* manager = holder->AddComponent<PZMGame::SceneTransitionManager>();
    // The default text is no registered scene name, so performing the transition unchanged is the
    // unknown scene case.
    EXPECT_EQ(manager->scene, "<Insert scene name>");
    manager->PerformTransition();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "First");
    EXPECT_NE(engine::GameObject::Find("firstMarker"), nullptr);

    manager->scene = "LevelScene";
    // The same manager works again after the failed attempt, which shows that the first sequence
    // ended and does not block a new one.
    manager->PerformTransition();
    Frame();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelScene");
}

TEST_F(SceneTransitionTest, HomeSceneWritesFirstRunValuesAndRenamesItsObject) {
    engine::GameObject* home = engine::CreateObject("HomeSceneObject");
    home->AddComponent<PZMGame::HomeSceneObj>();
    auto& prefs = PZMGame::PlayerPrefs();
    // The values are there right after AddComponent, before any frame has run. The renaming below
    // happens only in the first frame.
    EXPECT_EQ(prefs.GetInt("refreshMap"), 2);
    EXPECT_EQ(prefs.GetInt("autoConnnect"), 2);
    EXPECT_EQ(prefs.GetInt("useBomb"), 1);
    EXPECT_EQ(prefs.GetInt("bgm_on"), 1);
    EXPECT_EQ(prefs.GetInt("actionmusic_on"), 1);
    EXPECT_EQ(prefs.GetInt("gameModel"), 1);
    EXPECT_EQ(home->name, "HomeSceneObject");
    Frame();
    EXPECT_EQ(home->name, "homeScene");
    EXPECT_EQ(engine::GameObject::Find("homeScene"), home);
}

TEST_F(SceneTransitionTest, OpeningCompleteCallsTheLastListenerOnly) {
    auto* opening = engine::CreateObject("caption")->AddComponent<StageOpening>();
    opening->OpeningAnimationComplete();  // no listener: nothing happens
    int first = 0, second = 0;
    opening->AddListener([&] { ++first; });
    opening->AddListener([&] { ++second; });
    opening->OpeningAnimationComplete();
    // Adding a listener replaces the one before it, so the first is never called.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
