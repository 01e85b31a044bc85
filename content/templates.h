#pragma once
// Registration of the shell's templates and scenes with the engine. Each
// RegisterXxx is called once per Runtime, before the first scene loads
// (content::RegisterAll in content/content.h does them all).

namespace content {

void RegisterMessageTemplate();
void RegisterLevelButtonTemplate();   // "Prefabs/GameLevelBtn"
void RegisterShellPopupTemplates();   // play popup, locked notice, settings, shop, about
void RegisterPlayPopupTemplate();
void RegisterHomeScene();             // "HomeScene"
void RegisterLevelScene();            // "LevelScene"

}  // namespace content
