// Scene loads at frame boundaries, survivors, the first-wins service rule,
// templates.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

using engine::CreateObject;
using engine::GameObject;
using engine::Runtime;
using engine::SceneManager;
using enginetest::EventLog;
using enginetest::kFrame;
using enginetest::Recorder;
using enginetest::Take;

namespace {

// A named service that keeps a single instance across scene loads: a later
// copy destroys itself when it starts, the way the game's services do.
struct Service : engine::Component {
    // Static, so it carries over from one test to the next in the same process. The tests that
    // load these scenes set it back to null, or a later test would start with an instance left by
    // an earlier one.
    static inline engine::Ref<Service> instance;
    EventLog* log = nullptr;
    std::string label;
    void Start() override {
        // An empty reference means no service has started yet, and the pointer test keeps a live
        // instance from destroying itself. What remains is a second copy, which takes its whole
        // object away and returns before it can replace the instance.
        if (instance && instance.Get() != this) {
            log->push_back(label + " destroys itself");
            engine::Destroy(gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
        log->push_back(label + " is the instance");
    }
};

// The builders hold the log by reference, so it has to outlive every scene load. The scene name is
// captured by value because the inner lambda runs at load time, long after the outer call has
// returned.
void RegisterScenes(EventLog& log) {
    auto sceneWithService = [&log](const std::string& scene) {
        return [&log, scene] {
            GameObject* root = CreateObject(scene + "Root");
            root->AddComponent<Recorder>(log, scene);
            GameObject* svc = CreateObject("NetClient");
            auto* s = svc->AddComponent<Service>();
            // Start writes through this pointer without a null check. Setting it after
            // AddComponent works because Start runs later in the frame, once the builder has
            // returned.
            s->log = &log;
            s->label = scene + ".NetClient";
        };
    };
    SceneManager::Register("LevelScene", sceneWithService("level"));
    SceneManager::Register("GameScene", sceneWithService("game"));
}

}  // namespace

TEST(Scenes, AsyncLoadCompletesAtTheNextFrameAndReplacesTheScene) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    Service::instance = nullptr;
    RegisterScenes(log);

    engine::AsyncOperation first = SceneManager::LoadSceneAsync("LevelScene");
    // A known scene is only queued by the request: the operation stays open and no root exists
    // until the next frame.
    EXPECT_FALSE(first.isDone());
    EXPECT_EQ(GameObject::Find("levelRoot"), nullptr);
    bool completedCallback = false;
    first.OnCompleted([&] { completedCallback = true; });
    rt.Frame(kFrame);
    EXPECT_TRUE(first.isDone());
    EXPECT_TRUE(completedCallback);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelScene");
    // The root is created before the service, so its Start comes first, and Update follows after
    // both have started.
    EXPECT_EQ(Take(log), (EventLog{"level.Awake", "level.OnEnable", "level.Start", "level.NetClient is the instance",
                                   "level.Update"}))
        << "the new scene starts and updates in the frame it loads";
    GameObject* service = GameObject::Find("NetClient");
    ASSERT_NE(service, nullptr);

    engine::AsyncOperation second = SceneManager::LoadSceneAsync("GameScene");
    rt.Frame(kFrame);
    EXPECT_TRUE(second.isDone());
    // The old scene is torn down before the new one awakes. The surviving service adds no line,
    // while the new copy starts, finds the instance set and destroys itself.
    EXPECT_EQ(Take(log), (EventLog{"level.OnDisable", "level.OnDestroy", "game.Awake", "game.OnEnable", "game.Start",
                                   "game.NetClient destroys itself", "game.Update"}));
    EXPECT_EQ(GameObject::Find("levelRoot"), nullptr);
    EXPECT_NE(GameObject::Find("gameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("NetClient"), service) << "the first instance survives and wins";
    // One more frame gets the copy's destruction over with before the count. Each name match adds
    // 1, so a leftover copy would make it 2.
    rt.Frame(kFrame);
    size_t netClients = 0;
    engine::ForEachObject([&](GameObject& o) { netClients += o.name == "NetClient"; });
    EXPECT_EQ(netClients, 1u);
    Service::instance = nullptr;
}

TEST(Scenes, UnknownNameLoadsNothingAndKeepsTheScene) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    RegisterScenes(log);
    SceneManager::LoadSceneAsync("LevelScene");
    rt.Frame(kFrame);
    Take(log);
    base::ScopedLogCapture logs;
    engine::AsyncOperation op = SceneManager::LoadSceneAsync("NoSuchScene");
    // Unlike a queued load, a refused one is already done when returned, so a caller waiting on it
    // is not stuck. The frame that follows would expose a load queued by mistake.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(logs.Contains("NoSuchScene"));
    rt.Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelScene");
    EXPECT_NE(GameObject::Find("levelRoot"), nullptr);
    Service::instance = nullptr;
}

TEST(Scenes, LastLoadAskedBeforeTheBoundaryWins) {
    EventLog log;  // outlives the runtime, whose teardown still records
    Runtime rt;
    RegisterScenes(log);
    engine::AsyncOperation a = SceneManager::LoadSceneAsync("LevelScene");
    engine::AsyncOperation b = SceneManager::LoadSceneAsync("GameScene");
    rt.Frame(kFrame);
    // The overtaken request is reported as done too, though its scene is not the one left active.
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_EQ(GameObject::Find("levelRoot"), nullptr);
    Service::instance = nullptr;
}

TEST(Scenes, SceneObjectsReparentedUnderSurvivorsSurvive) {
    Runtime rt;
    SceneManager::Register("Empty", [] {});
    GameObject* keeper = CreateObject("PZMAudioManager");
    engine::DontDestroyOnLoad(keeper);
    GameObject* music = CreateObject("Music");
    music->SetParent(keeper);
    GameObject* dropped = CreateObject("Dropped");
    // The reference turns false once its object is destroyed, so it can be tested after the load,
    // when the raw pointer no longer may be used.
    engine::ObjectRef droppedRef(dropped);
    SceneManager::LoadSceneAsync("Empty");
    rt.Frame(kFrame);
    EXPECT_EQ(GameObject::Find("PZMAudioManager/Music"), music);
    EXPECT_FALSE(droppedRef);
    // A survivor's child moved to the root stays a survivor.
    music->SetParent(nullptr);
    SceneManager::LoadSceneAsync("Empty");
    rt.Frame(kFrame);
    EXPECT_EQ(GameObject::Find("Music"), music);
}

TEST(Templates, InstantiateBuildsAFreshTreeAndAwakesAfterWiring) {
    struct Button : engine::Component {
        int level = 0;
        int levelInAwake = -1;
        engine::Vec3 placeInAwake;
        // Copies what Awake can see. The builder sets level to 7 after AddComponent, so reading 7
        // here proves that Awake waits until the builder has finished and the object is placed.
        void Awake() override {
            levelInAwake = level;
            placeInAwake = gameObject()->position();
        }
    };
    Runtime rt;
    int built = 0;
    engine::Templates::Register("Prefabs/GameLevelBtn", [&built] {
        ++built;
        GameObject* root = CreateObject("GameLevelBtn");
        GameObject* label = CreateObject("Label");
        label->SetParent(root);
        root->AddComponent<Button>()->level = 7;
        return root;
    });
    GameObject* parent = CreateObject("LevelBtns");
    parent->localPosition = {1, 2, 0};
    engine::Template prefab = engine::Templates::Get("Prefabs/GameLevelBtn");
    GameObject* a = engine::Instantiate(prefab, parent);
    GameObject* b = engine::Instantiate(prefab, engine::Vec3(5, 5, 0));
    // The builder runs once per Instantiate, with no shared copy: two calls so far, and a third
    // through the path below.
    EXPECT_EQ(built, 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->FindChild("Label")->parent(), a);
    EXPECT_EQ(a->GetComponent<Button>()->levelInAwake, 7);
    // The first copy has no offset of its own, so it awakes at its parent's (1, 2, 0). The second
    // is given a position instead of a parent.
    EXPECT_EQ(a->GetComponent<Button>()->placeInAwake, engine::Vec3(1, 2, 0));
    EXPECT_EQ(b->GetComponent<Button>()->placeInAwake, engine::Vec3(5, 5, 0));

    engine::Template byPath{"Prefabs/GameLevelBtn", nullptr};  // wired before registration
    EXPECT_NE(engine::Instantiate(byPath), nullptr);
    EXPECT_EQ(built, 3);

    base::ScopedLogCapture logs;
    EXPECT_FALSE(engine::Templates::Get("Prefabs/Missing"));
    // A missing template is falsy and instantiates to null, so the caller has to check the result.
    EXPECT_EQ(engine::Instantiate(engine::Templates::Get("Prefabs/Missing")), nullptr);
    EXPECT_TRUE(logs.Contains("Prefabs/Missing"));
}
