#include "game/common/play_audio_clip.h"

#include <string>

#include "base/log.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

#if __has_include("engine/audio/audio_source.h")
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#define PZM_HAVE_AUDIO 1
#endif

namespace PZMGame::GameCommon {

void PlayAudioClip(std::string_view audioName, engine::GameObject* callerObject) {
    (void)callerObject;  // the sound plays at the camera whoever asks
    const std::string path = "Audio/" + std::string(audioName);
#ifdef PZM_HAVE_AUDIO
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::LoadAudioClip(path);
    if (!clip) return;  // the loader has logged the missing sound
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 at = camera != nullptr ? camera->gameObject()->position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(clip, at);
#else
    base::DebugLog("sound (no audio module yet): " + path);
#endif
}

}  // namespace PZMGame::GameCommon
