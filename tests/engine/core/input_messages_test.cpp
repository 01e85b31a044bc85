// Input state and injection, host messages, the resources registry, hooks.

#include <gtest/gtest.h>

#include <thread>

#include "tests/engine/core/recorder.h"

using engine::CreateObject;
using engine::Input;
using engine::Key;
using engine::Runtime;
using engine::Vec2;
using enginetest::EventLog;
using enginetest::kFrame;

// Injected events wait in a queue that Frame empties in its input step, so a frame must run
// between an injection and its check. The down and up flags describe a single frame, while
// GetMouseButton keeps the held state until a release arrives.
TEST(Input, PressesHoldForExactlyTheFrameTheyArrive) {
    Runtime rt;
    Input::InjectPointerDown(100, 200);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "queued until the input step";
    rt.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
    rt.Frame(kFrame);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointerMove(110, 210);
    Input::InjectPointerUp(120, 220);
    rt.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 220));
    // The list holds this frame's events in the order they were injected, Move then Up;
    // mousePosition shows where the last of them ended.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].type, engine::PointerEventType::Move);

    Input::InjectTap(5, 6);  // down and up in one frame still counts as a press
    Input::InjectScroll(0, 1);
    Input::InjectScroll(0, 2);
    rt.Frame(kFrame);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Scrolls injected before the same frame add up: 1 + 2 gives 3.
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
    EXPECT_FALSE(Input::GetMouseButtonDown(7)) << "out-of-range buttons read false";
}

TEST(Input, KeysAndRepeats) {
    Runtime rt;
    Input::InjectKeyDown(Key::Escape);
    rt.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::InjectKeyDown(Key::Escape);  // auto-repeat while held
    rt.Frame(kFrame);
    // The key was already held, so the repeated key-down makes no new edge, and code reacting to
    // GetKeyDown fires once per press.
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::InjectKeyUp(Key::Escape);
    rt.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Unknown));
}

// Pre-update hooks run before component Update in the same frame, so a pointer consumed there
// already reads as not pressed when World looks at it. A later hook would be too late to hide the
// press.
TEST(Input, APressTakenByTheUiDoesNotReachTheWorld) {
    struct World : engine::Component {
        int taps = 0;
        void Update() override { taps += Input::GetMouseButtonDown(0); }
    };
    Runtime rt;
    auto* world = CreateObject("World")->AddComponent<World>();
    // Stands in for the UI event system: everything left of x = 100 is UI.
    rt.AddPreUpdateHook([] {
        for (const auto& e : Input::pointerEvents()) {
            if (e.type == engine::PointerEventType::Down && e.position.x < 100) Input::ConsumePointer();
        }
    });
    Input::InjectTap(50, 50);
    rt.Frame(kFrame);
    EXPECT_EQ(world->taps, 0);
    EXPECT_TRUE(Input::pointerConsumed());
    // x = 500 is not left of 100, so the hook leaves this press alone. The consumed flag lasts
    // only for its own frame, so the earlier tap does not block this one and taps goes from 0 to
    // 1.
    Input::InjectTap(500, 50);
    rt.Frame(kFrame);
    EXPECT_EQ(world->taps, 1);
    EXPECT_FALSE(Input::pointerConsumed());
}

TEST(HostMessages, DeliveredNextFrameByObjectNameAndMethodFromAnyThread) {
    struct Shop : engine::Component {
        EventLog* log = nullptr;
        // The handlers read log when a message arrives, not when they are registered, so the test
        // may set it after AddComponent returns, as long as that is before the next frame.
        void Awake() override {
            OnMessage("onPurchase", [this](const std::string& arg) { log->push_back("purchase " + arg); });
            OnMessage("onCancel", [this](const std::string&) { log->push_back("cancel"); });
        }
    };
    EventLog log;
    Runtime rt;
    engine::GameObject* shop = CreateObject("GameShop");
    shop->AddComponent<Shop>()->log = &log;
    std::thread poster([] {
        engine::HostMessages::Post("GameShop", "onPurchase", "gem_100");
        engine::HostMessages::Post("GameShop", "onCancel");
    });
    // Joining first means both posts have finished, so the empty log below shows that they are
    // queued and not merely late.
    poster.join();
    EXPECT_TRUE(log.empty()) << "nothing is delivered outside the frame";
    // The capture is opened before the two posts that cannot be delivered, and it stays open
    // through the frame that handles them.
    base::ScopedLogCapture logs;
    engine::HostMessages::Post("Nobody", "onPurchase", "x");
    engine::HostMessages::Post("GameShop", "onUnknown", "x");
    rt.Frame(kFrame);
    EXPECT_EQ(log, (EventLog{"purchase gem_100", "cancel"}));
    EXPECT_TRUE(logs.Contains("Nobody"));
    EXPECT_TRUE(logs.Contains("onUnknown"));
    // Messages without a matching object or handler are logged and dropped; they do not wait for
    // one to appear.
    EXPECT_EQ(engine::HostMessages::pendingCount(), 0u);

    // SendMessage reports directly whether the object has a handler of that name, with no frame in
    // between.
    EXPECT_TRUE(shop->SendMessage("onCancel"));
    EXPECT_FALSE(shop->SendMessage("nothing"));
}

namespace {
struct FakeSprite {
    std::string path;
};
}  // namespace

TEST(Resources, LoadersByTypeCacheAndMissingPaths) {
    Runtime rt;
    engine::Resources::SetRoot("/data/assets/");
    EXPECT_EQ(engine::Resources::FullPath("Images/Tile"), "/data/assets/Images/Tile");
    int loads = 0;
    // The return type is spelled out because one branch returns nullptr and the other a
    // shared_ptr, from which the compiler could not deduce a single type.
    engine::Resources::RegisterLoader<FakeSprite>([&loads](const std::string& path) -> std::shared_ptr<FakeSprite> {
        ++loads;
        if (path.starts_with("Missing")) return nullptr;
        return std::make_shared<FakeSprite>(FakeSprite{engine::Resources::FullPath(path)});
    });
    auto a = engine::Resources::Load<FakeSprite>("Images/Tile");
    auto b = engine::Resources::Load<FakeSprite>("Images/Tile");
    ASSERT_TRUE(a);
    // Comparing shared_ptrs compares addresses, so both loads must give the same object, not two
    // equal ones.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->path, "/data/assets/Images/Tile");
    EXPECT_EQ(loads, 1);

    base::ScopedLogCapture logs;
    EXPECT_FALSE(engine::Resources::Load<FakeSprite>("Missing/One"));
    EXPECT_FALSE(engine::Resources::Load<FakeSprite>("Missing/One"));
    // One load for the tile plus two failed tries for the missing path make 3.
    EXPECT_EQ(loads, 3) << "a missing resource is not cached";
    EXPECT_EQ(logs.lines().size(), 1u) << "and logged once";

    // Add stores a ready object under a path. Had the loader run instead, the path would read
    // "/data/assets/Sprites/Default".
    engine::Resources::Add("Sprites/Default", std::make_shared<FakeSprite>(FakeSprite{"built-in"}));
    EXPECT_EQ(engine::Resources::Load<FakeSprite>("Sprites/Default")->path, "built-in");
    EXPECT_FALSE(engine::Resources::Load<int>("Images/Tile")) << "no loader for that type";
    EXPECT_EQ(engine::Paths::Combine("assets/", "/LinkMap/1.txt"), "assets/LinkMap/1.txt");
}

TEST(Resources, WhileUsedTypesAreSharedWhileHeldAndLoadedAgainAfter) {
    Runtime rt;
    int loads = 0;
    engine::Resources::RegisterLoader<FakeSprite>(
        [&loads](const std::string& path) {
            ++loads;
            return std::make_shared<FakeSprite>(FakeSprite{path});
        },
        engine::Resources::Keep::WhileUsed);
    auto held = engine::Resources::Load<FakeSprite>("Images/Tile");
    // A weak_ptr does not keep the sprite alive, so once held is reset, expired() shows whether
    // the cache still owns it.
    std::weak_ptr<FakeSprite> watch = held;
    EXPECT_EQ(engine::Resources::Load<FakeSprite>("Images/Tile"), held);
    EXPECT_EQ(loads, 1);
    held.reset();
    EXPECT_FALSE(watch.expired()) << "kept for a grace after its last load";
    // Running two frames more than the grace keeps the check clear of the exact frame in which the
    // cache lets go.
    rt.Step(static_cast<int>(engine::Resources::kGraceFrames) + 2, 1.0f / 60);
    EXPECT_TRUE(watch.expired()) << "then the cache alone does not keep it";
    EXPECT_TRUE(engine::Resources::Load<FakeSprite>("Images/Tile"));
    EXPECT_EQ(loads, 2);
}

// The hooks are registered in a different order from the one expected, so the log shows that a
// hook's kind, not its registration, sets its place in the frame.
TEST(Runtime, FrameStepsRunInOrderAndHooksMayRemoveThemselves) {
    struct Stepper : engine::Component {
        EventLog* log = nullptr;
        void Update() override { log->push_back("update"); }
    };
    EventLog log;
    Runtime rt;
    CreateObject("S")->AddComponent<Stepper>()->log = &log;
    // Declared ahead of the lambda that captures it by reference: the id is known only when
    // AddFrameHook returns, and the hook reads it later, inside Frame.
    Runtime::HookId drawHook = 0;
    rt.AddDrawHook([&] { log.push_back("draw"); });
    rt.AddPreUpdateHook([&] { log.push_back("ui"); });
    rt.AddLateUpdateHook([&] { log.push_back("late"); });
    rt.AddInputHook([&] { log.push_back("input"); });
    drawHook = rt.AddFrameHook([&] {
        log.push_back("net");
        // The hook removes itself while it is running. The remaining steps of that frame must
        // still run, and "net" must be missing from the next one.
        rt.RemoveHook(drawHook);
    });
    rt.Frame(kFrame);
    EXPECT_EQ(log, (EventLog{"net", "input", "ui", "update", "late", "draw"}));
    log.clear();
    rt.Frame(kFrame);
    EXPECT_EQ(log, (EventLog{"input", "ui", "update", "late", "draw"}));
    EXPECT_EQ(engine::Time::frameCount(), 2u);
}
