#include "game/shell/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "game/common/single_service.h"
#include "game/shell/audio_volume.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

// A function-local static is built on first use, so the handle is ready however early a component
// asks for it.
engine::Ref<AudioManager>& AudioManager::InstanceRef() {
    static engine::Ref<AudioManager> instance;
    return instance;
}

AudioManager* AudioManager::Instance() { return InstanceRef().Get(); }

void AudioManager::Awake() {
    // At once, before a second copy could play a note.
    if (!KeepFirstService(Instance(), *this, true)) return;
    InstanceRef() = this;
    m_audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = m_audioSource.Get()) {
        source->ignoreListenerVolume = true;
        source->SetVolume(PlayerPrefs().GetInt(PreferenceKeys::kBgmOn) == 1 ? GameData::BackgroundBgVolume() : 0.0f);
        // The music starts here rather than on its own wake-up, so a second
        // copy that is about to go never plays a note.
        if (source->clip && !source->isPlaying()) source->Play();
    }
    engine::AudioListener::SetVolume(static_cast<float>(PlayerPrefs().GetInt(PreferenceKeys::kActionMusicOn)));
}

void AudioManager::OnDestroy() {
    // A rejected copy must not clear the handle, or Instance would lose the player that is still
    // running.
    if (InstanceRef().Get() == this) InstanceRef() = nullptr;
}

}  // namespace PZMGame
