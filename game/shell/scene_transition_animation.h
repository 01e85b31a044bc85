#pragma once
// SceneTransitionAnimation: every change of scene goes through LoadLevel.
//
// LoadLevel creates a "Transition" object in the current scene that runs
// RunFade: it asks for the scene asynchronously and waits frame by frame
// until the load is done. Nothing is drawn (there is no fade despite the
// name). When the new scene replaces the old one the "Transition" object goes
// with the old scene, ending the sequence. An unknown scene name loads
// nothing: the operation is done at once, the sequence ends and the current
// scene stays.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace engine {
class GameObject;
}

namespace PZMGame {

class SceneTransitionAnimation : public engine::Component {
public:
    // Starts a transition to sceneName; returns the "Transition" object.
    static engine::GameObject* LoadLevel(std::string_view sceneName);

    void StartFade(std::string_view sceneName);
    engine::Coroutine RunFade(std::string sceneName);
};

}  // namespace PZMGame
