#include "content/content.h"

#include "content/templates.h"

#ifdef PZM_HAVE_GAME_SCENE
#include "content/game_scene.h"
#endif

namespace content {

void RegisterAll() {
    RegisterMessageTemplate();
    RegisterShellPopupTemplates();
    RegisterLevelButtonTemplate();
    RegisterHomeScene();
    RegisterLevelScene();
#ifdef PZM_HAVE_GAME_SCENE
    PZMGame::game_scene::RegisterGameScene();
#endif
}

}  // namespace content
