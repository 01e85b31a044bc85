#include "game/shell/current_level_marker.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/shell/level_map_focus.h"

namespace PZMGame {

void CurrentLevelMarker::Start() {
    markedLevel_ = LevelMapFocus::HighestOpenLevel();
    if (engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(markedLevel_))) {
        gameObject()->SetParent(button, false);
        gameObject()->SetAsFirstSibling();  // drawn under the disc, the number and the stars
    }
    if (engine::GameObject* arrow = pointer.Get()) restY_ = arrow->localPosition.y;
}

void CurrentLevelMarker::Update() {
    engine::GameObject* arrow = pointer.Get();
    if (arrow == nullptr) return;
    // A bounce: quick off the ground, slow at the top, like a ball.
    const float phase = engine::Time::time() / period * engine::mathf::kPi;
    arrow->localPosition.y = restY_ + bobHeight * std::abs(std::sin(phase));
}

}  // namespace PZMGame
