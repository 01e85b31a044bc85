#pragma once
// SceneTransitionManager: a button's way to another scene; `scene` is set in
// the scene content (the home screen's way to "LevelScene", the play popup's
// to "GameScene").

#include <string>

#include "engine/core/component.h"

namespace PZMGame {

class SceneTransitionManager : public engine::Component {
public:
    std::string scene = "<Insert scene name>";

    void PerformTransition();
};

}  // namespace PZMGame
