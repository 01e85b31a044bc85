#pragma once
// Sounds by name: "Audio/" + name played once at the main camera, at full
// volume, mixing with whatever plays already. The effects switch mutes them
// through the listener volume, not here.

#include <string_view>

namespace engine {
class GameObject;
}

namespace PZMGame::GameCommon {

// callerObject is the object asking; it takes no part in playing. A sound
// that does not exist is logged (by the resource loader) and skipped.
void PlayAudioClip(std::string_view audioName, engine::GameObject* callerObject);

}  // namespace PZMGame::GameCommon
