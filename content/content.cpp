#include "content/content.h"

#include "content/templates.h"

#include "content/game_scene.h"

namespace content {

void RegisterAll() {
    RegisterMessageTemplate();
    RegisterShellPopupTemplates();
    RegisterLevelButtonTemplate();
    RegisterHomeScene();
    RegisterLevelScene();
    PZMGame::game_scene::RegisterGameScene();
}

}  // namespace content
