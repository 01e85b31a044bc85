#pragma once
// AudioManager: the single music player, on "PZMAudioManager" beside the
// music's audio source. The first one to wake survives every scene load, so
// the music never restarts; a later copy (the home scene entered again)
// destroys its object at once, before its source makes a sound.
//
// Waking it sets the source to ignore the listener, its volume from the
// music switch (0.2 or 0), and the listener from the effects switch.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace PZMGame {

class AudioManager : public engine::Component {
public:
    // The live instance, or nullptr before the first one woke (or after it went).
    static AudioManager* Instance();

    engine::AudioSource* audioSource() const { return m_audioSource.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<AudioManager>& InstanceRef();
    engine::Ref<engine::AudioSource> m_audioSource;
};

}  // namespace PZMGame
