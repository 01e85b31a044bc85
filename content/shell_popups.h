#pragma once
// The shell's popup templates and what the level buttons and home screen
// open: the play popup, the locked notice, settings, the shop, about, and
// the question before quitting.

namespace content {

inline constexpr const char* kPlayPopup = "Prefabs/PlayPopup";
inline constexpr const char* kLockedPopup = "Prefabs/LockedPopup";
inline constexpr const char* kSettingsPopup = "Prefabs/SettingsPopup";
inline constexpr const char* kShopPopup = "Prefabs/ShopPopup";
inline constexpr const char* kAboutPopup = "Prefabs/AboutPopup";
// Asked on the home screen before the back key quits the game.
inline constexpr const char* kQuitPopup = "Prefabs/QuitPopup";

}  // namespace content
