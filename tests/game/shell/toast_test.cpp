/*
 * Checks when toasts appear, where they sit and when they go, by driving a headless runtime frame
 * by frame. The fixture registers the message template and two small scenes, loads one and steps a
 * frame, so a test begins with a live scene. Tests show toasts through SSTools, let time pass with
 * Run and read what is left with Visible. Timing is checked before and after a toast's end, not on
 * the exact frame.
 */
#include <gtest/gtest.h>

#include "content/templates.h"
#include "engine/core/core.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ss_tools.h"
#include "game/common/toast_registry.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

class ToastTest : public shelltest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        content::RegisterMessageTemplate();
        engine::SceneManager::Register("Empty", [] { engine::CreateObject("holder"); });
        engine::SceneManager::Register("Other", [] {});
        engine::SceneManager::LoadSceneAsync("Empty");
        // The owner test looks up "holder" without stepping first, so this frame has to finish the
        // load.
        runtime_.Frame(1.0f / 60);
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: going from 0.95 to 1.05 s gives 6 frames even if
        // the float difference lands just under 0.1, where plain truncation would give 5.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        runtime_.Step(frames, 1.0f / 60);
    }
    std::vector<std::string> Visible() { return pzmtoast::VisibleTexts(); }

    engine::Runtime runtime_;
};

TEST_F(ToastTest, EachToastStaysItsOwnTimeAndSeveralShowAtOnce) {
    SSTools::ShowMessage("three", SSTools::Position::bottom, SSTools::Time::threeSecond);
    SSTools::ShowMessage("two", SSTools::Position::top, SSTools::Time::twoSecond);
    SSTools::ShowMessage("one", SSTools::Position::bottom, SSTools::Time::oneSecond);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"three", "two", "one"}));

    const struct {
        float until;
        std::vector<std::string> shown;
    } timeline[] = {
        {0.95f, {"three", "two", "one"}},
        {1.05f, {"three", "two"}},
        {1.95f, {"three", "two"}},
        {2.05f, {"three"}},
        {2.95f, {"three"}},
        {3.05f, {}},
    };
    float now = 0;
    for (const auto& step : timeline) {
        // Only the difference is stepped, so time runs on from row to row: 57 frames, then 6 more
        // make 63, on either side of the 60 that one second takes.
        Run(step.until - now);
        now = step.until;
        EXPECT_EQ(Visible(), step.shown) << "at " << now << " s";
    }
}

TEST_F(ToastTest, TheCopyShowsItsTextAtTheChosenEdge) {
    SSTools::ShowMessage("暂无广告！", SSTools::Position::bottom, SSTools::Time::oneSecond);
    SSTools::ShowMessage("top one", SSTools::Position::top, SSTools::Time::oneSecond);
    std::vector<engine::GameObject*> roots;
    engine::ForEachObject([&](engine::GameObject& o) {
        if (o.parent() == nullptr && o.name == "Message") roots.push_back(&o);
    });
    // Stops the test on a wrong count, because the loop below indexes both roots.
    ASSERT_EQ(roots.size(), 2u);
    const struct {
        const char* text;
        float anchorY;
        float offsetY;
    } expected[] = {{"暂无广告！", 0, 100}, {"top one", 1, -100}};
    // Row i is matched with root i, so the roots must come back in the order the toasts were
    // shown.
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* label = SSTools::MessageLabelObject(roots[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::Label>()->text, expected[i].text);
        auto* panel = roots[i]->GetChild(0)->GetComponent<engine::RectTransform>();
        EXPECT_EQ(panel->anchorMin(), (engine::Vec2{0.5f, expected[i].anchorY}));
        EXPECT_EQ(panel->anchorMax(), (engine::Vec2{0.5f, expected[i].anchorY}));
        EXPECT_EQ(panel->anchoredPosition(), (engine::Vec2{0.5f, expected[i].offsetY}));
    }
    EXPECT_EQ(roots[1]->GetSiblingIndex() > roots[0]->GetSiblingIndex(), true);
}

TEST_F(ToastTest, AToastShownJustBeforeASceneChangeKeepsItsTime) {
    SSTools::ShowMessage("leaving", SSTools::Position::bottom, SSTools::Time::twoSecond);
    engine::SceneManager::LoadSceneAsync("Other");
    Run(1.0f);
    EXPECT_EQ(Visible(), std::vector<std::string>{"leaving"});
    // These 66 frames make 126 in all, past the 120 of two seconds: the scene change may neither
    // cut the toast short nor start its time again.
    Run(1.1f);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(ToastTest, WithAnOwnerTheToastGoesAfterRealTimeWhateverTheTimeScale) {
    auto* owner = engine::GameObject::Find("holder")->AddComponent<engine::Animator>();
    // With scale 0 scaled time stands still, so only unscaled time can end the toast.
    engine::Time::SetTimeScale(0);
    SSTools::ShowMessage("paused", SSTools::Position::bottom, SSTools::Time::oneSecond, owner);
    Run(0.95f);
    EXPECT_EQ(Visible(), std::vector<std::string>{"paused"});
    Run(0.1f);
    EXPECT_TRUE(Visible().empty());
    // The scale is set through a static call, not on runtime_, so it is put back here. EXPECT
    // checks don't leave the test early, so a failure above still reaches this line.
    engine::Time::SetTimeScale(1);
}

}  // namespace
