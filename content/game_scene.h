#pragma once
// The game scene "GameScene" and the templates it uses: the win, lose, pause
// and exchange popups and the explosion burst.
//
// Layout, in canvas units of a 1080 x 1920 canvas matched by height (so one
// canvas unit is the same share of the view on every screen): the top bar
// takes 380 units, the bottom bar 273, and the board is centred in the band
// between them, 1267 units = 6.6 world units on a camera of size 5, which
// is what the level files are drawn for.

namespace PZMGame::game_scene {

inline constexpr const char* kSceneName = "GameScene";
inline constexpr const char* kWinPopup = "Prefabs/GameWinPopup";
inline constexpr const char* kLosePopup = "Prefabs/GameLosePopup";
inline constexpr const char* kPausePopup = "Prefabs/GamePausePopup";
inline constexpr const char* kExchangePopup = "Prefabs/GameExchangePopup";
inline constexpr const char* kExplosion = "Prefabs/Explosion";

inline constexpr float kTopBarHeight = 380;
inline constexpr float kBottomBarHeight = 273;

// Registers the scene builder and the templates with the running engine.
void RegisterGameScene();
void RegisterGameSceneTemplates();

// Builds the scene's objects (what the scene builder runs).
void BuildGameScene();

}  // namespace PZMGame::game_scene
