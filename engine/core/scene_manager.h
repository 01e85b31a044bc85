#pragma once
// Scenes: builder functions registered by name.
//
// LoadSceneAsync(name) returns at once; the replacement happens at the start
// of the next frame: every object of the current scene is destroyed
// (OnDestroy runs), survivors of DontDestroyOnLoad stay, the builder runs
// inside a BuildScope, and the operation reads isDone. The new scene's
// components Start and Update in that same frame. If several loads are asked
// for before the boundary, the last one wins and all their operations finish
// together. An unknown name logs, loads nothing and returns a finished
// operation; the current scene stays.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    struct State {
        bool isDone = false;
        std::vector<std::function<void()>> completed;
    };
    AsyncOperation() : state_(std::make_shared<State>()) {}
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool isDone() const { return state_->isDone; }
    float progress() const { return state_->isDone ? 1.0f : 0.0f; }
    // Runs at completion (at once if already done).
    void OnCompleted(std::function<void()> callback) const;
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    static void Register(std::string sceneName, SceneBuilder builder);
    static bool HasScene(std::string_view sceneName);
    static AsyncOperation LoadSceneAsync(std::string_view sceneName);
    static void LoadScene(std::string_view sceneName) { LoadSceneAsync(sceneName); }
    // Name of the last loaded scene; empty before the first load.
    static std::string ActiveSceneName();
};

}  // namespace engine
