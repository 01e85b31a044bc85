/*
 * Applies the two stored audio switches to the live volumes, so callers store a switch first and
 * then call UpdatePZMVolume.
 */
#include "game/shell/audio_volume.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame::GameData {

float BackgroundBgVolume() { return 0.2f; }

void UpdatePZMVolume() {
    engine::AudioListener::SetVolume(static_cast<float>(PlayerPrefs().GetInt(PreferenceKeys::kActionMusicOn)));
    // In a scene without the music object only the listener changes; AudioManager reads the music
    // switch itself when it wakes.
    if (engine::GameObject* music = engine::GameObject::Find("PZMAudioManager"))
        if (auto* source = music->GetComponent<engine::AudioSource>())
            source->SetVolume(PlayerPrefs().GetInt(PreferenceKeys::kBgmOn) >= 1 ? BackgroundBgVolume() : 0.0f);
}

}  // namespace PZMGame::GameData
