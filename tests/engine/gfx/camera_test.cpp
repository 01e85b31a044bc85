// Screen pixels (top-left origin) to world units through the main camera.

#include "gfx_fixture.h"

namespace {

using engine::Vec3;
using gfxtest::GfxTest;

using CameraTest = GfxTest;

TEST_F(CameraTest, ScreenToWorldAtKnownPoints) {
    // 540 x 960 screen, orthographic size 5: 96 px per unit, 5.625 units wide.
    struct Case {
        float orthographic;
        Vec3 cameraAt;
        Vec3 screen;
        Vec3 world;
    };
    const Case cases[] = {
        {5, {0, 0, -10}, {270, 480, 0}, {0, 0, 0}},          // centre
        {5, {0, 0, -10}, {0, 0, 0}, {-2.8125f, 5, 0}},       // top-left corner
        {5, {0, 0, -10}, {540, 960, 0}, {2.8125f, -5, 0}},   // bottom-right corner
        {5, {0, 0, -10}, {366, 384, 0}, {1, 1, 0}},          // one unit right and up
        {2.5f, {0, 0, -10}, {366, 384, 0}, {0.5f, 0.5f, 0}}, // zoomed in twice
        {5, {3, -2, -10}, {270, 480, 0}, {3, -2, 0}},        // camera moved
    };
    for (const Case& c : cases) {
        engine::Camera* camera = MakeCamera(c.orthographic, c.cameraAt);
        const Vec3 world = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        engine::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraTest, MainIsTheCameraNamedMainCamera) {
    engine::GameObject* other = engine::CreateObject("SideCamera");
    other->AddComponent<engine::Camera>();
    engine::Camera* main = MakeCamera();
    EXPECT_EQ(engine::Camera::main(), main);
    engine::DestroyImmediate(main->gameObject());
    EXPECT_EQ(engine::Camera::main(), other->GetComponent<engine::Camera>());  // any camera as a fallback
}

TEST_F(CameraTest, CanvasCornersAreWorldUnits) {
    MakeCamera(5);
    engine::GameObject* canvas = MakeCanvas();
    // A bar across the top of the screen, 260 canvas units tall.
    engine::GameObject* bar = MakeUi("TopBar", canvas, {0, 0}, {0, 260});
    auto* rt = bar->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({0, 0});
    app().Step(1);
    // 540 px wide screen on a 1080 reference matched by width: 0.5 px per
    // canvas unit, 96 px per world unit, so 260 units are 130 px = 1.354 world.
    const auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -2.8125f, 1e-3f);   // bottom-left
    EXPECT_NEAR(corners[1].y, 5.0f, 1e-3f);       // top edge at the top of the view
    EXPECT_NEAR(corners[2].x, 2.8125f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 5.0f - 130.0f / 96.0f, 1e-3f);
}

TEST_F(CameraTest, StretchedChildFollowsAResizedParent) {
    MakeCamera(5);
    engine::GameObject* canvas = MakeCanvas();
    engine::GameObject* panel = MakeUi("Panel", canvas, {0, 0}, {400, 400});
    engine::GameObject* fill = MakeUi("Fill", panel, {0, 0}, {0, 0});
    fill->GetComponent<engine::RectTransform>()->StretchToParent();
    panel->GetComponent<engine::RectTransform>()->SetSizeDelta({600, 200});
    app().Step(1);
    const auto* rt = fill->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->size(), engine::Vec2(600, 200));
    // A direct move of the object is kept by the next layout.
    panel->localPosition = {100, 50, 0};
    app().Step(1);
    EXPECT_EQ(panel->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vec2(100, 50));
    EXPECT_NEAR(panel->localPosition.x, 100, 1e-4f);
}

}  // namespace
