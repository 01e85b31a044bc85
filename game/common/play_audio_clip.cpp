#include "game/common/play_audio_clip.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"

namespace PZMGame::GameCommon {

void PlayAudioClip(std::string_view audioName, engine::GameObject* callerObject) {
    (void)callerObject;  // the sound plays at the camera whoever asks
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::LoadAudioClip("Audio/" + std::string(audioName));
    if (!clip) return;  // the loader has logged the missing sound
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 at = camera != nullptr ? camera->gameObject()->position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(clip, at);
}

}  // namespace PZMGame::GameCommon
