/*
 * Records scene requests, which the Runtime carries out at the start of a later frame. The
 * caller's operation and the pending list share one State, so completion shows in every copy, and
 * a caller may drop its own.
 */
#include "engine/core/scene_manager.h"

#include "base/log.h"
#include "engine/core/runtime.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) const {
    if (!callback) return;
    if (state_->isDone) {
        callback();
    } else {
        state_->completed.push_back(std::move(callback));
    }
}

void SceneManager::Register(std::string sceneName, SceneBuilder builder) {
    // A name registered again replaces its builder, also for a load still pending, since the
    // builder is looked up at completion.
    Runtime::Current().scenes().builders[std::move(sceneName)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view sceneName) {
    const auto& builders = Runtime::Current().scenes().builders;
    return builders.find(sceneName) != builders.end();
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view sceneName) {
    AsyncOperation operation;
    if (!HasScene(sceneName)) {
        base::DebugLog("SceneManager: no scene named " + std::string(sceneName) + "; nothing loaded");
        operation.state()->isDone = true;
        return operation;
    }
    auto& scenes = Runtime::Current().scenes();
    scenes.pending = std::string(sceneName);
    // Asking for "A" then "B" leaves "B" pending with two operations listed, and both complete
    // with "B".
    scenes.pendingOps.push_back(operation.state());
    return operation;
}

std::string SceneManager::ActiveSceneName() { return Runtime::Current().scenes().active; }

}  // namespace engine
