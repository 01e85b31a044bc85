#pragma once
// Objects every shell scene carries: the camera, the popup canvas with the
// back key, and the music player.

#include <string>

#include "content/ui_kit.h"

namespace engine {
class Button;
}

namespace PZMGame {
class SpriteSwitch;
}

namespace content {

engine::GameObject* MakeMainCamera();
// "PopupCanvas": drawn over the scene's canvas; Escape closes its top popup
// or leaves for backScene (quits when empty).
engine::GameObject* MakePopupCanvas(const std::string& backScene);
// "PZMAudioManager" with the looping music; only the first one survives.
engine::GameObject* MakeMusicPlayer();
// A round picture button with a small caption below it, opening a popup.
engine::Button* MakePopupButton(engine::GameObject* parent, const std::string& name, const char* sprite,
                                const Place& place, const std::string& caption, const char* popupTemplate);
// The picture of an audio switch (sound effects or music), on or off.
PZMGame::SpriteSwitch* MakeSwitchPicture(engine::GameObject* parent, const std::string& name, bool effects,
                                         const Place& place);
// An audio switch button with its "toggleBtn" picture.
engine::GameObject* MakeAudioSwitch(engine::GameObject* parent, const std::string& name, bool effects,
                                    const Place& place);

}  // namespace content
