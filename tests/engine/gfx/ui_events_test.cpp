// Taps on the UI do not reach the world; drags are not taps; widgets react.

#include <vector>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "gfx_fixture.h"

namespace {

using engine::Vec2;
using gfxtest::GfxTest;

// What the world sees: presses that reach Input::GetMouseButtonDown.
class WorldTapRecorder : public engine::Component {
public:
    // Screen points in pixels, oldest first. The list grows until a test clears it.
    std::vector<Vec2> presses;

protected:
    // Polls once per frame. A press that the UI has taken is not reported by GetMouseButtonDown,
    // so an empty list after a tap proves that the UI kept it.
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) presses.push_back(engine::Input::mousePosition());
    }
};

class UiEventsTest : public GfxTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it creates the app in which the camera, canvas and
        // world object then live.
        GfxTest::SetUp();
        MakeCamera();
        canvas_ = MakeCanvas();
        world_ = engine::CreateObject("World")->AddComponent<WorldTapRecorder>();
    }

    // The Image gives the button an area that can be hit. The listener keeps the raw clicks
    // pointer, so the counter must outlive every tap made on the button.
    engine::Button* MakeButton(engine::GameObject* parent, Vec2 position, Vec2 size, int* clicks) {
        engine::GameObject* object = MakeUi("Button", parent, position, size);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    engine::GameObject* canvas_ = nullptr;
    WorldTapRecorder* world_ = nullptr;
};

TEST_F(UiEventsTest, TapOnAButtonIsTheUisAndElsewhereTheWorlds) {
    int clicks = 0;
    engine::Button* button = MakeButton(canvas_, {0, 0}, {400, 200}, &clicks);
    // One frame runs the layout; ScreenCentre reads the corners that it produces.
    app().Step(1);
    const Vec2 centre = ScreenCentre(button->gameObject());

    app().Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world_->presses.empty());

    app().Tap({20, 20});  // far from the button
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(world_->presses.size(), 1u);
    EXPECT_EQ(world_->presses[0], Vec2(20, 20));
}

TEST_F(UiEventsTest, TopMostTargetWinsAndInvisibleTargetsStillBlock) {
    int under = 0, over = 0;
    MakeButton(canvas_, {0, 0}, {400, 200}, &under);
    // Both buttons share a centre, so the tap below lies inside each of them and only the drawing
    // order can decide which one gets it.
    engine::Button* top = MakeButton(canvas_, {0, 0}, {200, 100}, &over);  // later sibling: drawn on top
    // A transparent full-screen blocker on a second canvas hides nothing
    // visually but catches taps, the way a popup background does.
    engine::GameObject* popupCanvas = MakeCanvas("PopupCanvas");
    // At half a pixel per canvas unit this covers screen rows 680 to 880, well below the buttons,
    // which end at row 530. The two taps therefore test separate things.
    engine::GameObject* blocker = MakeUi("Blocker", popupCanvas, {0, -600}, {1080, 400});
    blocker->AddComponent<engine::Image>()->color = engine::Color::clear();
    app().Step(1);

    app().Tap(ScreenCentre(top->gameObject()));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    app().Tap(ScreenCentre(blocker));
    // Neither counter moved: the sum is still the single click from the first tap.
    EXPECT_EQ(over + under, 1);
    EXPECT_TRUE(world_->presses.empty());
}

TEST_F(UiEventsTest, ScaledToNothingOrInactiveOrNotATargetDoesNotBlock) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*prepare)(engine::GameObject& object);
    };
    const Case cases[] = {
        {"scale zero", [](engine::GameObject& o) { o.localScale = {0, 0, 0}; }},
        {"inactive", [](engine::GameObject& o) { o.SetActive(false); }},
        {"not a raycast target", [](engine::GameObject& o) { o.GetComponent<engine::Image>()->raycastTarget = false; }},
        {"image disabled", [](engine::GameObject& o) { o.GetComponent<engine::Image>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel fills the whole 540 x 960 screen, so the tap at its middle would be blocked if
        // the prepared state did not take the panel out of hit-testing.
        engine::GameObject* panel = MakeUi("Panel", canvas_, {0, 0}, {1080, 1920});
        panel->AddComponent<engine::Image>();
        c.prepare(*panel);
        world_->presses.clear();
        app().Tap({270, 480});
        EXPECT_EQ(world_->presses.size(), 1u);
        // The panel must go before the next case, or panels from earlier cases would pile up under
        // the new one and blur which state let the tap through.
        engine::DestroyImmediate(panel);
    }
}

TEST_F(UiEventsTest, PressedThenReleasedElsewhereDoesNotClick) {
    int clicks = 0;
    engine::Button* button = MakeButton(canvas_, {0, 0}, {400, 200}, &clicks);
    app().Step(1);
    const Vec2 centre = ScreenCentre(button->gameObject());
    // Press and release are injected separately, each followed by a frame, so that the pressed
    // state in between can be observed. Tap would run through both at once.
    engine::Input::InjectPointerDown(centre.x, centre.y);
    app().Step(1);
    EXPECT_TRUE(button->isPressed());
    // The button covers x 170 to 370 and y 430 to 530 on screen, so this release is well outside
    // it.
    engine::Input::InjectPointerUp(10, 10);
    app().Step(1);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    // Not interactable: no click either.
    button->interactable = false;
    app().Tap(centre);
    EXPECT_EQ(clicks, 0);
}

// Adds a scroll view to the UI fixture. Positions are measured from the parent's centre with y
// pointing up, whereas screen y points down, so content that moves up the screen has a growing
// anchored y.
class ScrollTest : public UiEventsTest {
protected:
    void SetUp() override {
        UiEventsTest::SetUp();
        // A viewport of 800 x 800 canvas units with content 3000 tall, its
        // top aligned with the viewport's top; a button near the top.
        viewport_ = MakeUi("Viewport", canvas_, {0, 0}, {800, 800});
        viewport_->AddComponent<engine::Image>();
        viewport_->AddComponent<engine::RectMask>();
        // The content's centre sits 1500 below its own top edge, and that edge must meet the
        // viewport's top at 400, hence y = -1100.
        content_ = MakeUi("Content", viewport_, {0, 400 - 1500}, {800, 3000});
        scroll_ = viewport_->AddComponent<engine::ScrollRect>();
        scroll_->content = engine::Ref<engine::RectTransform>(content_->GetComponent<engine::RectTransform>());
        // 1300 above the content's centre is -1100 + 1300 = 200 in the viewport, which is inside
        // its upper half and so visible at the start.
        button_ = MakeButton(content_, {0, 1300}, {300, 150}, &clicks_);
        app().Step(1);
    }

    // Runs from -1100 at the top of the content to 1100 at its bottom, and rises as later content
    // comes into view.
    float ContentY() const { return content_->GetComponent<engine::RectTransform>()->anchoredPosition().y; }

    engine::GameObject* viewport_ = nullptr;
    engine::GameObject* content_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollTest, TapInsideTheScrollViewClicks) {
    app().Tap(ScreenCentre(button_->gameObject()));
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(world_->presses.empty());
}

TEST_F(ScrollTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    const float before = ContentY();
    const Vec2 start = ScreenCentre(button_->gameObject());
    // Upward on screen by 100 px = 200 canvas units: content moves up.
    app().Drag(start, {start.x, start.y - 100}, 5);
    // The button received the press, but once the pointer drags, the scroll view takes over and
    // the button gives up its pressed state without a click.
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->isPressed());
    // The full drag is worth 200 units; the check leaves 50 units of slack.
    EXPECT_GT(ContentY(), before + 150);
    EXPECT_TRUE(world_->presses.empty());
}

TEST_F(ScrollTest, InertiaCarriesOnAndClampsAtTheEnd) {
    const Vec2 start = ScreenCentre(viewport_);
    app().Drag(start, {start.x, start.y - 150}, 3);  // a quick flick upward
    // Read straight after the release, so any later gain comes from inertia alone.
    const float released = ContentY();
    EXPECT_GT(scroll_->velocity().y, 0);
    app().Step(10);
    const float coasted = ContentY();
    EXPECT_GT(coasted, released);  // keeps moving after release
    // Long enough for the motion to die out, so the limit below is checked on a resting position.
    app().StepSeconds(5);
    EXPECT_EQ(scroll_->velocity(), Vec2(0, 0));  // came to rest
    // Never beyond the bottom edge: content bottom at most the view bottom.
    EXPECT_LE(ContentY(), -400 + 1500 + 0.01f);

    // Dragging down past the top stops at the top.
    app().Drag(start, {start.x, start.y + 2000}, 4);
    app().StepSeconds(3);
    EXPECT_NEAR(ContentY(), 400 - 1500, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(ScrollTest, WheelScrollsAndContentOutsideTheViewIsNotTappable) {
    const float before = ContentY();
    // The wheel acts on what lies under the pointer, so the pointer is first put over the middle
    // of the viewport.
    engine::Input::InjectPointerMove(270, 480);
    engine::Input::InjectScroll(0, -2);  // wheel down: later content comes up
    app().Step(1);
    EXPECT_GT(ContentY(), before);
    // Move the button just above the viewport's top edge: it is clipped
    // there, so a tap on it goes past it to the world.
    content_->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -800});
    app().Step(1);
    // With the content at -800 the button's centre is at 500 and its lower edge at 425, just
    // beyond the viewport's top at 400. On screen the centre is at row 230.
    const Vec2 hidden = ScreenCentre(button_->gameObject());
    // Guards the test itself: a point off the screen would say nothing about clipping.
    ASSERT_GT(hidden.y, 0);
    app().Tap(hidden);
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(world_->presses.size(), 1u);
}

TEST_F(UiEventsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas_->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<int> changes(2, 0);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* object = MakeUi("Toggle", canvas_, {i == 0 ? -200.0f : 200.0f, 0}, {200, 200});
        object->AddComponent<engine::Image>();
        auto* toggle = object->AddComponent<engine::Toggle>();
        // The starting state is set before the listener is added and without notifying, so both
        // counters begin at zero.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(toggle);
    }
    app().Step(1);
    app().Tap(ScreenCentre(toggles[1]->gameObject()));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // One tap changes both toggles: the pressed one turns on and the group turns the other off,
    // and each reports its own change once.
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
    app().Tap(ScreenCentre(toggles[1]->gameObject()));  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 1}));
}

TEST_F(UiEventsTest, SliderWithWholeNumbersSnapsToTheSidePressed) {
    engine::GameObject* object = MakeUi("Slider", canvas_, {0, 0}, {400, 80});
    object->AddComponent<engine::Image>();
    auto* slider = object->AddComponent<engine::Slider>();
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
    app().Step(1);
    const Vec2 centre = ScreenCentre(object);
    // The slider is 200 px wide on screen, so 80 px right of centre is 0.9 of the way along and
    // snaps to 1.
    app().Tap({centre.x + 80, centre.y});  // right half
    EXPECT_EQ(slider->value(), 1);
    // Ends 90 px left of centre, about 0.05 of the way along, which snaps to 0.
    app().Drag({centre.x + 80, centre.y}, {centre.x - 90, centre.y}, 4);
    EXPECT_EQ(slider->value(), 0);
    // Listeners hear of changes in the snapped value only. The drag begins where the value is
    // already 1 and takes several steps, yet it adds a single entry.
    EXPECT_EQ(seen, (std::vector<float>{1, 0}));
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
