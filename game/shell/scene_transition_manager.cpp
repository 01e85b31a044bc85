/*
 * Passes `scene` to LoadLevel and ignores the transition object it returns.
 */
#include "game/shell/scene_transition_manager.h"

#include "game/shell/scene_transition_animation.h"

namespace PZMGame {

void SceneTransitionManager::PerformTransition() { SceneTransitionAnimation::LoadLevel(scene); }

}  // namespace PZMGame
