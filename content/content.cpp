#include "content/content.h"

#include "content/templates.h"

#ifdef PZM_HAVE_GAME_SCENE
#include "content/game_scene.h"
#endif
#ifdef PZM_HAVE_ONLINE
#include "content/online_content.h"
#endif

namespace content {

void RegisterAll() {
    RegisterMessageTemplate();
#ifdef PZM_HAVE_ONLINE
    RegisterOnlineContent();
#endif
    RegisterShellPopupTemplates();
    RegisterLevelButtonTemplate();
    RegisterHomeScene();
    RegisterLevelScene();
#ifdef PZM_HAVE_GAME_SCENE
    PZMGame::game_scene::RegisterGameScene();
#endif
}

}  // namespace content
