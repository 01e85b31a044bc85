// Lifecycle order of components: Awake, OnEnable, Start, Update, OnDisable,
// OnDestroy, with the deferrals that scene wiring relies on.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

using engine::CreateObject;
using engine::Runtime;
using enginetest::EventLog;
using enginetest::kFrame;
using enginetest::Recorder;
using enginetest::Take;

TEST(Lifecycle, FullOrderOfOneComponent) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* obj = CreateObject("A");
    // Awake and OnEnable run inside this call, before any frame.
    auto* rec = obj->AddComponent<Recorder>(log, "a");
    EXPECT_EQ(Take(log), (EventLog{"a.Awake", "a.OnEnable"}));

    rt.Frame(kFrame);
    rt.Frame(kFrame);
    // Start is put off to the first frame and runs once, ahead of the first Update.
    EXPECT_EQ(Take(log), (EventLog{"a.Start", "a.Update", "a.Update"}));

    // The frame between the two switches adds no Update. Enabling again calls OnEnable but does
    // not repeat Start.
    rec->SetEnabled(false);
    rt.Frame(kFrame);
    rec->SetEnabled(true);
    rt.Frame(kFrame);
    EXPECT_EQ(Take(log), (EventLog{"a.OnDisable", "a.OnEnable", "a.Update"}));

    engine::Destroy(obj);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    rt.Frame(kFrame);
    EXPECT_EQ(Take(log), (EventLog{"a.OnDisable", "a.OnDestroy"})) << "marked: no longer updated";
}

TEST(Lifecycle, UpdatesRunInCreationOrderNotHierarchyOrder) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* parent = CreateObject("P");
    engine::GameObject* child = CreateObject("C");
    // The components are added in the order child, parent, late, although object P was created
    // before C. Updates follow the order of the components.
    child->AddComponent<Recorder>(log, "child");
    child->SetParent(parent);
    parent->AddComponent<Recorder>(log, "parent");
    CreateObject("Late")->AddComponent<Recorder>(log, "late");
    Take(log);
    rt.Frame(kFrame);
    // Start runs for all three components before the first Update of any.
    EXPECT_EQ(Take(log), (EventLog{"child.Start", "parent.Start", "late.Start", "child.Update",
                                   "parent.Update", "late.Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    auto* spawner = CreateObject("Spawner")->AddComponent<Recorder>(log, "s");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // Without this check a new object would be spawned in every frame and the second log would
        // not match.
        if (spawned) return;
        spawned = true;
        CreateObject("New")->AddComponent<Recorder>(log, "n");
    };
    Take(log);
    rt.Frame(kFrame);
    // The new component is awake at once but waits a frame for Start, even though it was added
    // before the update pass ended.
    EXPECT_EQ(Take(log), (EventLog{"s.Start", "s.Update", "n.Awake", "n.OnEnable"}));
    rt.Frame(kFrame);
    // The Start of the new component comes before the Update of the older one, since pending
    // starts are handled ahead of the update pass.
    EXPECT_EQ(Take(log), (EventLog{"n.Start", "s.Update", "n.Update"}));
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* popup = CreateObject("Popup");
    popup->SetActive(false);
    popup->AddComponent<Recorder>(log, "p");
    engine::GameObject* inner = CreateObject("Inner");
    // Inner is active itself, but its inactive parent holds back its Awake as well.
    inner->SetParent(popup);
    inner->AddComponent<Recorder>(log, "i");
    rt.Step(3, kFrame);
    EXPECT_TRUE(log.empty()) << "nothing runs on an inactive tree";

    popup->SetActive(true);
    // Each object gets Awake and OnEnable together, parent before child, within the SetActive
    // call.
    EXPECT_EQ(Take(log), (EventLog{"p.Awake", "p.OnEnable", "i.Awake", "i.OnEnable"}));
    rt.Frame(kFrame);
    EXPECT_EQ(Take(log), (EventLog{"p.Start", "i.Start", "p.Update", "i.Update"}));

    popup->SetActive(false);
    rt.Frame(kFrame);
    popup->SetActive(true);
    EXPECT_EQ(Take(log), (EventLog{"p.OnDisable", "i.OnDisable", "p.OnEnable", "i.OnEnable"}))
        << "Awake and Start run once";
}

TEST(Lifecycle, BuildScopeLetsWiringSetFieldsBeforeAwake) {
    struct Wired : engine::Component {
        int field = 0;
        // The value -1 means that Awake has not run, which sets it apart from an Awake that saw
        // the default field of 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    Runtime rt;
    Wired* wired = nullptr;
    {
        // While this object lives, Awake is held back. It runs when the block closes, so fields
        // set inside the block are visible to it.
        engine::BuildScope build;
        wired = CreateObject("W")->AddComponent<Wired>();
        wired->field = 42;
        EXPECT_EQ(wired->seenInAwake, -1);
    }
    EXPECT_EQ(wired->seenInAwake, 42);
}

TEST(Lifecycle, DestroyedTreeCallsOnDestroyParentFirstWithTreeStillReachable) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* root = CreateObject("Root");
    engine::GameObject* a = CreateObject("A");
    engine::GameObject* b = CreateObject("B");
    engine::GameObject* a1 = CreateObject("A1");
    a->SetParent(root);
    b->SetParent(root);
    a1->SetParent(a);
    auto* rootRec = root->AddComponent<Recorder>(log, "root");
    a->AddComponent<Recorder>(log, "a");
    b->AddComponent<Recorder>(log, "b");
    a1->AddComponent<Recorder>(log, "a1");
    engine::ObjectRef leaf(a1);
    bool leafReachable = false;
    // The root's OnDestroy comes first, so the handle to the deepest object must still resolve
    // here. It goes stale once the whole tree is gone.
    rootRec->onDestroy = [&] { leafReachable = static_cast<bool>(leaf); };
    rt.Frame(kFrame);
    Take(log);

    engine::Destroy(root);
    engine::Destroy(root);  // twice is harmless
    rt.Frame(kFrame);  // the marked tree is not updated any more
    // The walk goes down a branch before the next sibling: root, a, a1, b. An object finishes both
    // of its calls before the next one begins.
    EXPECT_EQ(Take(log), (EventLog{"root.OnDisable", "root.OnDestroy", "a.OnDisable", "a.OnDestroy",
                                   "a1.OnDisable", "a1.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(leafReachable);
    EXPECT_FALSE(leaf);
}

TEST(Lifecycle, OnDestroyOnlyForAwokenComponentsAndDestroyDuringOnDestroyIsSafe) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* never = CreateObject("Never");
    // The object is never activated, so its component never wakes and must leave no trace in the
    // log, not even OnDestroy.
    never->SetActive(false);
    never->AddComponent<Recorder>(log, "never");
    engine::GameObject* other = CreateObject("Other");
    other->AddComponent<Recorder>(log, "other");
    auto* killer = CreateObject("Killer")->AddComponent<Recorder>(log, "killer");
    killer->onDestroy = [&] {
        // This Destroy is issued while the frame is already destroying objects, and it is still
        // carried out in the same frame.
        engine::Destroy(other);
        engine::DestroyImmediate(killer->gameObject());  // already dying: ignored
    };
    Take(log);
    engine::Destroy(never);
    engine::Destroy(killer->gameObject());
    rt.Frame(kFrame);
    // The killer was marked before its first frame, so it has no Start or Update. It is awake, and
    // that is enough for it to get OnDestroy.
    EXPECT_EQ(Take(log), (EventLog{"other.Start", "other.Update", "killer.OnDisable", "killer.OnDestroy",
                                   "other.OnDisable", "other.OnDestroy"}));
}

TEST(Lifecycle, DestroyImmediateDuringUpdateSkipsTheVictimsUpdate) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    auto* first = CreateObject("First")->AddComponent<Recorder>(log, "first");
    engine::GameObject* victim = CreateObject("Victim");
    victim->AddComponent<Recorder>(log, "victim");
    // One frame gets the Start calls out of the way, so the next log holds just updates and the
    // destruction.
    rt.Frame(kFrame);
    Take(log);
    // The victim is next in the same update pass. It must be gone before the pass reaches it, with
    // its closing calls made inside this Update.
    first->onUpdate = [&] { engine::DestroyImmediate(victim); };
    rt.Frame(kFrame);
    EXPECT_EQ(Take(log), (EventLog{"first.Update", "victim.OnDisable", "victim.OnDestroy"}));
    // The callback holds a pointer to an object that no longer exists, so it is removed before
    // another frame runs.
    first->onUpdate = nullptr;
    rt.Frame(kFrame);
    EXPECT_EQ(Take(log), (EventLog{"first.Update"}));
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    engine::GameObject* obj = CreateObject("Obj");
    auto* keep = obj->AddComponent<Recorder>(log, "keep");
    auto* drop = obj->AddComponent<Recorder>(log, "drop");
    engine::Ref<Recorder> dropRef(drop);
    rt.Frame(kFrame);
    Take(log);
    engine::Destroy(drop);
    rt.Frame(kFrame);
    // A marked component still gets the Update of this frame, unlike the components of a marked
    // object, and is removed at the end of it.
    EXPECT_EQ(Take(log), (EventLog{"keep.Update", "drop.Update", "drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(obj->GetComponent<Recorder>(), keep);
    EXPECT_EQ(obj->componentCount(), 1u);
}

TEST(Lifecycle, RuntimeTeardownDestroysSceneThenSurvivorsAndLeavesNoHandles) {
    // The handle table is shared by the whole process, so the test compares against the count at
    // its start rather than against zero.
    const size_t before = engine::detail::HandleTable::Instance().liveCount();
    EventLog log;
    {
        Runtime rt;
        engine::GameObject* service = CreateObject("Service");
        service->AddComponent<Recorder>(log, "service");
        // The service is created before the scene object but must be destroyed after it, so that
        // scene components can still reach it in their OnDestroy.
        engine::DontDestroyOnLoad(service);
        CreateObject("Scene")->AddComponent<Recorder>(log, "scene");
        rt.Frame(kFrame);
        Take(log);
    }
    // The log lives outside the block, so it can be read after the runtime's destructor has
    // written these lines.
    EXPECT_EQ(log, (EventLog{"scene.OnDisable", "scene.OnDestroy", "service.OnDisable", "service.OnDestroy"}));
    EXPECT_EQ(engine::detail::HandleTable::Instance().liveCount(), before);
}
