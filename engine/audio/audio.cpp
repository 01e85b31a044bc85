/*
 * Keeps the listener volume, the play log, the running one-shots and the backend in one
 * process-wide state, reached through State(). A change of listener volume is passed on to the
 * tracked one-shots; other sounds are not handled here. The backend may be null, and then volume
 * and log still work.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

struct OneShot {
    int channel;
    std::shared_ptr<AudioClip> clip;
    float volume;
};

struct AudioState {
    float listenerVolume = 1;
    std::vector<PlayedSound> log;
    std::vector<OneShot> oneShots;
    std::unique_ptr<AudioBackend> backend;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Drops finished one-shots (and with them the last reference to their clip
// when nothing else holds it).
void PruneOneShots() {
    AudioState& s = State();
    std::erase_if(s.oneShots, [&](const OneShot& o) {
        return s.backend == nullptr || !s.backend->IsPlaying(o.channel, *o.clip);
    });
}

}  // namespace

AudioBackend* InstalledAudioBackend() { return State().backend.get(); }
void InstallAudioBackend(std::unique_ptr<AudioBackend> backend) {
    // Channel numbers belong to the old backend, so they are dropped before it is replaced.
    State().oneShots.clear();
    State().backend = std::move(backend);
}

float AudioListener::volume() { return State().listenerVolume; }

void AudioListener::SetVolume(float volume) {
    AudioState& s = State();
    s.listenerVolume = mathf::Clamp01(volume);
    PruneOneShots();
    if (s.backend == nullptr) return;
    // The stored volume stays unscaled, so repeated changes do not add up: 0.5 under a listener at
    // 0.4 plays at 0.2.
    for (const OneShot& o : s.oneShots) s.backend->SetVolume(o.channel, o.volume * s.listenerVolume);
}

const std::vector<PlayedSound>& SoundLog::entries() { return State().log; }
void SoundLog::Clear() { State().log.clear(); }
void SoundLog::Record(PlayedSound sound) { State().log.push_back(std::move(sound)); }

void detail::TrackOneShot(int channel, std::shared_ptr<AudioClip> clip, float volume) {
    PruneOneShots();
    // A negative channel means nothing is playing, so there is nothing to track.
    if (channel >= 0) State().oneShots.push_back({channel, std::move(clip), volume});
}

}  // namespace engine
