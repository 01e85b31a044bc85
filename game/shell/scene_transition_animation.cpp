/*
 * Loads a scene from a coroutine on an object created for that purpose. LoadLevel returns at once,
 * while RunFade waits for the load.
 */
#include "game/shell/scene_transition_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"

namespace PZMGame {

engine::GameObject* SceneTransitionAnimation::LoadLevel(std::string_view sceneName) {
    engine::GameObject* transition = engine::CreateObject("Transition");
    auto* animation = transition->AddComponent<SceneTransitionAnimation>();
    animation->StartFade(sceneName);
    transition->SetAsLastSibling();
    return transition;
}

void SceneTransitionAnimation::StartFade(std::string_view sceneName) {
    StartCoroutine(RunFade(std::string(sceneName)));
}

// Takes its own copy of the name, since the coroutine can outlive the text behind StartFade's
// string_view.
engine::Coroutine SceneTransitionAnimation::RunFade(std::string sceneName) {
    const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!load.isDone()) co_await engine::NextFrame();
}

}  // namespace PZMGame
