// The game scene's bars and popups in a window narrower than any phone.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/play/game_scene_harness.h"

namespace PZMGame::testing {
namespace {

// Measures laid-out interface parts as plain world-space rectangles and compares them, so the
// layout is tested by where things end up and not by their anchors. WorldBox turns a scene path
// into a rectangle, and Overlap compares two of them. One test squeezes the scene into a very thin
// window; the other checks that ordinary phone and tablet shapes are still scaled by their height.
struct Box {
    float left, right, bottom, top;
};

Box WorldBox(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    // EXPECT_NE records the failure but carries on, so a missing object has to be caught here
    // before it is used.
    if (object == nullptr) return {0, 0, 0, 0};
    engine::Vec3 corners[4];
    object->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
    // rectangle.
    return {corners[0].x, corners[2].x, corners[0].y, corners[2].y};
}

bool Overlap(const Box& a, const Box& b) {
    // Strict comparisons: boxes that merely touch, such as 0 to 1 and 1 to 2, do not overlap.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(NarrowScreen, BarsAndPopupsKeepTheirLayoutInAThinWindow) {
    GameSceneHarness harness(380, 960);
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.StartLevel(5));
    const Box screen = WorldBox("GameCanvas");
    // Listed left one first, because the loop holds the first to the screen's left edge and the
    // second to its right edge.
    const std::pair<const char*, const char*> neighbours[] = {
        {"TopBar/LevelPill", "TopBar/ScorePill"},
        {"TopBar/Goals/Goal4", "TopBar/RemovedCount"},
        {"TopBar/RemovedCount", "TopBar/TimeRing"},
        {"TopBar/PauseBtn", "TopBar/LevelPill"},
    };
    for (const auto& [left, right] : neighbours) {
        EXPECT_FALSE(Overlap(WorldBox(left), WorldBox(right))) << left << " and " << right;
        // The small tolerance absorbs rounding for parts that sit right on the edge.
        EXPECT_GE(WorldBox(left).left, screen.left - 1e-4f) << left;
        EXPECT_LE(WorldBox(right).right, screen.right + 1e-4f) << right;
    }
    ASSERT_TRUE(harness.Press("PauseBtn"));
    harness.Wait(0.6f);
    const Box popup = WorldBox("PopupCanvas/GamePausePopup");
    EXPECT_GE(popup.left, screen.left);
    EXPECT_LE(popup.right, screen.right);
}

TEST(NarrowScreen, PhoneShapesStillScaleByHeight) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        GameSceneHarness harness(width, height);
        ASSERT_TRUE(harness.Start());
        ASSERT_TRUE(harness.StartLevel(1));
        auto* canvas = engine::GameObject::Find("GameCanvas")->GetComponent<engine::Canvas>();
        // The design height is 1920, so 960 pixels give 0.5 and 2048 give about 1.067, whatever
        // the width.
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), static_cast<float>(height) / 1920) << width << "x" << height;
    }
}

}  // namespace
}  // namespace PZMGame::testing
