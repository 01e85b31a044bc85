#pragma once
// Every scene and template of the game, registered with the running Runtime.

namespace content {

// Registers all scenes ("HomeScene", "LevelScene", "GameScene") and templates.
void RegisterAll();

}  // namespace content
