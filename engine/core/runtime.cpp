/*
 * Drives a game frame by frame: Frame makes its Runtime current, advances the clock, then passes
 * control through scene loading, messages, hooks, world, schedulers and drawing in a fixed order.
 * The static facades reach their state through g_current, so it must be set before any of these
 * steps run. Hooks of every kind share one list, which RunHooks filters by kind and Frame prunes
 * at its end.
 */
#include "engine/core/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/host_messages.h"
#include "engine/core/objects.h"
#include "engine/core/resources.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}  // namespace

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    // Objects go first, while the schedulers and registries still exist for
    // their OnDestroy; then whatever they left running.
    world_.DestroyAll();
    coroutines_.StopAll();
    tweens_.KillAll();
    // A Runtime that is not the current one leaves the pointer alone when it dies.
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        std::fputs("engine: no Runtime is running\n", stderr);
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::Frame(float realSeconds) {
    // Restored at the end, so stepping one Runtime while another is current does not switch the
    // facades for good.
    Runtime* outer = g_current;
    g_current = this;
    clock_.Advance(realSeconds);

    CompletePendingSceneLoad();
    DeliverHostMessages();
    RunHooks(HookKind::Frame);

    RunHooks(HookKind::Input);
    input_.BeginFrame();
    RunHooks(HookKind::PreUpdate);

    world_.StartAndUpdate();

    coroutines_.Advance();
    tweens_.Advance(clock_.deltaTime, clock_.unscaledDeltaTime, clock_.frameCount);
    RunHooks(HookKind::LateUpdate);

    world_.DestroyDue(clock_.time);
    Resources::EndGrace(clock_.frameCount);

    if (renderer_ != nullptr) renderer_->Render();
    RunHooks(HookKind::Draw);

    std::erase_if(hooks_, [](const HookEntry& h) { return !h.hook; });
    g_current = outer;
}

void Runtime::Step(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) Frame(realSeconds);
}

Runtime::HookId Runtime::AddHook(HookKind kind, Hook hook) {
    const HookId id = nextHookId_++;
    hooks_.push_back({id, kind, std::move(hook)});
    return id;
}

Runtime::HookId Runtime::AddFrameHook(Hook hook) { return AddHook(HookKind::Frame, std::move(hook)); }
Runtime::HookId Runtime::AddInputHook(Hook hook) { return AddHook(HookKind::Input, std::move(hook)); }
Runtime::HookId Runtime::AddPreUpdateHook(Hook hook) { return AddHook(HookKind::PreUpdate, std::move(hook)); }
Runtime::HookId Runtime::AddLateUpdateHook(Hook hook) { return AddHook(HookKind::LateUpdate, std::move(hook)); }
Runtime::HookId Runtime::AddDrawHook(Hook hook) { return AddHook(HookKind::Draw, std::move(hook)); }

void Runtime::RemoveHook(HookId id) {
    // Emptied now, erased after the frame: hooks may remove hooks.
    for (auto& h : hooks_) {
        if (h.id == id) h.hook = nullptr;
    }
}

void Runtime::RunHooks(HookKind kind) {
    // Hooks added during this pass wait for the next pass of their kind. The second bound below
    // covers a list that shrinks, as when a hook runs a nested Frame.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count && i < hooks_.size(); ++i) {
        if (hooks_[i].kind != kind || !hooks_[i].hook) continue;
        Hook hook = hooks_[i].hook;  // a copy: the list may grow while it runs
        // Thanks to the copy a hook can also remove itself: RemoveHook empties the stored entry,
        // not the function now running.
        hook();
    }
}

void Runtime::CompletePendingSceneLoad() {
    if (scenes_.pending.empty()) return;
    std::string name;
    // Emptied before any callback runs, so a load requested during this one stays pending for the
    // next frame.
    name.swap(scenes_.pending);
    std::vector<std::shared_ptr<AsyncOperation::State>> operations;
    operations.swap(scenes_.pendingOps);

    // The active name changes only afterwards, so OnDestroy handlers still see the old scene's.
    world_.DestroyScene();
    scenes_.active = name;
    auto it = scenes_.builders.find(name);
    if (it != scenes_.builders.end()) {
        SceneBuilder builder = it->second;
        // Holds back Awake until this block ends, when the whole scene is built but the completion
        // callbacks have not run yet.
        BuildScope build;
        scenes_.building = true;
        builder();
        scenes_.building = false;
    }
    for (const auto& op : operations) {
        op->isDone = true;
        // Moved out first, so a callback may add to the operation's list without disturbing this
        // loop.
        auto callbacks = std::move(op->completed);
        op->completed.clear();
        for (auto& callback : callbacks) callback();
    }
}

void Runtime::DeliverHostMessages() {
    for (const HostMessage& message : HostMessages::TakeAll()) HostMessages::Deliver(message);
}

}  // namespace engine
