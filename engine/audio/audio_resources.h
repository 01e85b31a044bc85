#pragma once
// Registers the AudioClip and StreamedAudioClip loaders with the running
// Runtime's Resources: "Audio/x" -> <root>/Audio/x.ogg, then .wav. Call once
// per Runtime.

namespace engine {

void RegisterAudioResources();

}  // namespace engine
