/*
 * Sets up the camera view first, then registers the shared templates and the scenes; the game
 * scene brings its own templates along.
 */
#include "content/content.h"

#include "content/templates.h"

#include "content/game_scene.h"
#include "game/common/screen_view.h"

namespace content {

void RegisterAll() {
    PZMGame::FollowScreenInCameraView();
    RegisterMessageTemplate();
    RegisterShellPopupTemplates();
    RegisterLevelButtonTemplate();
    RegisterHomeScene();
    RegisterLevelScene();
    PZMGame::game_scene::RegisterGameScene();
}

}  // namespace content
