/*
 * Prepares the game's data when the object wakes, then names the object.
 */
#include "game/shell/home_scene_obj.h"

#include "engine/core/game_object.h"
#include "logic/game_data.h"

namespace PZMGame {

void HomeSceneObj::Awake() { GameData::InitGameData(); }

void HomeSceneObj::Start() { gameObject()->name = "homeScene"; }

}  // namespace PZMGame
