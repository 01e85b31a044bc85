#pragma once
// Runtime: owns the world of one running game and steps its frames.
//
// Frame(dt) runs, in order:
//   0. a scene load asked for earlier completes (see scene_manager.h)
//   1. host messages are delivered, then frame hooks run (network polls)
//   2. input hooks run (a backend feeds Input::Inject*), queued input is
//      applied, then pre-update hooks run (UI event dispatch)
//   3. Start of new components, then Update of every enabled one, in creation
//      order
//   4. coroutines, then tweens advance; then late-update hooks (layout)
//   5. objects whose destruction is due are destroyed
//   6. the renderer draws, then draw hooks run (overlays, screenshots)
// The static facades (Time, Input, SceneManager, Resources, CreateObject...)
// act on the current Runtime: the one constructed last and still alive. Only
// one should exist at a time; core never touches SDL, so a Runtime needs no
// window. Hooks run on the main thread; removing a hook from inside a hook is
// safe.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/input.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace engine {

// The drawing seam: the graphics module implements it.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render() = 0;
};

class Runtime {
public:
    Runtime();
    ~Runtime();  // destroys every object (OnDestroy runs), scene first
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();          // aborts with a message if none
    static Runtime* CurrentOrNull();

    // One frame; realSeconds is the real time since the previous frame.
    void Frame(float realSeconds);
    // Steps `count` frames of `realSeconds` each (headless helpers, tests).
    void Step(int count, float realSeconds);

    using Hook = std::function<void()>;
    using HookId = uint32_t;
    HookId AddFrameHook(Hook hook);
    HookId AddInputHook(Hook hook);
    HookId AddPreUpdateHook(Hook hook);
    HookId AddLateUpdateHook(Hook hook);
    HookId AddDrawHook(Hook hook);
    void RemoveHook(HookId id);
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }  // not owned
    FrameRenderer* renderer() const { return renderer_; }

    // The app may ask to quit (back button on the home screen); the main loop
    // reads it.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Parts, for the engine's own modules.
    detail::World& world() { return world_; }
    Clock& clock() { return clock_; }
    detail::InputState& input() { return input_; }
    detail::CoroutineScheduler& coroutines() { return coroutines_; }
    detail::TweenScheduler& tweens() { return tweens_; }
    detail::ResourceRegistry& resources() { return resources_; }

    // Scene and template registries (see scene_manager.h, templates.h).
    struct SceneState {
        std::map<std::string, SceneBuilder, std::less<>> builders;
        std::string active;
        std::string pending;  // empty: no load asked for
        std::vector<std::shared_ptr<AsyncOperation::State>> pendingOps;
        bool building = false;  // the active scene's builder is running
    };
    SceneState& scenes() { return scenes_; }
    std::map<std::string, TemplateFactory, std::less<>>& templates() { return templates_; }

private:
    enum class HookKind : uint8_t { Frame, Input, PreUpdate, LateUpdate, Draw };
    struct HookEntry {
        HookId id;
        HookKind kind;
        Hook hook;
    };
    HookId AddHook(HookKind kind, Hook hook);
    void RunHooks(HookKind kind);
    void CompletePendingSceneLoad();
    void DeliverHostMessages();

    Runtime* previous_ = nullptr;
    Clock clock_;
    detail::InputState input_;
    detail::ResourceRegistry resources_;
    SceneState scenes_;
    std::map<std::string, TemplateFactory, std::less<>> templates_;
    // Declared after the registries so objects die before them, and the
    // schedulers after the world so frames and tweens die before objects.
    detail::World world_;
    detail::CoroutineScheduler coroutines_;
    detail::TweenScheduler tweens_;
    std::vector<HookEntry> hooks_;
    HookId nextHookId_ = 1;
    FrameRenderer* renderer_ = nullptr;
    bool quitRequested_ = false;
};

}  // namespace engine
