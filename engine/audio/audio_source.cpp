/*
 * Plays one clip at a time per source on a channel of the installed backend. Play stops the
 * previous sound, logs the new one and starts it, or leaves a streamed clip pending until a later
 * frame's Update calls StartPending. playing_ holds the clip that was started, so the public clip
 * field can change without disturbing the running sound.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = mathf::Clamp01(volume);
    ApplyVolume();
}

float AudioSource::effectiveVolume() const {
    return ignoreListenerVolume ? volume_ : volume_ * AudioListener::volume();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    // Logged ahead of the backend check, so plays are recorded without a device too; the
    // listener's volume is not part of the logged value.
    SoundLog::Record({clip->name, Time::time(), volume_, false});
    playing_ = clip;
    if (InstalledAudioBackend() == nullptr) return;
    if (clip->streamed()) {
        pending_ = true;
        playFrame_ = Time::frameCount();
        return;
    }
    StartPending();
}

void AudioSource::StartPending() {
    pending_ = false;
    if (AudioBackend* backend = InstalledAudioBackend(); backend != nullptr && playing_) {
        appliedVolume_ = effectiveVolume();
        channel_ = backend->Play(*playing_, appliedVolume_, loop);
    }
}

void AudioSource::Stop() {
    // A pending clip has no channel yet, and isPlaying keeps a channel that no longer plays this
    // clip from being stopped.
    if (AudioBackend* backend = InstalledAudioBackend(); backend != nullptr && !pending_ && isPlaying()) {
        backend->Stop(channel_);
    }
    channel_ = -1;
    pending_ = false;
    playing_.reset();
}

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = InstalledAudioBackend();
    if (backend == nullptr || !playing_) return false;
    return pending_ || (channel_ >= 0 && backend->IsPlaying(channel_, *playing_));
}

void AudioSource::ApplyVolume() {
    const float v = effectiveVolume();
    // A pending clip is skipped because StartPending works out the volume itself.
    if (v == appliedVolume_ || pending_ || !isPlaying()) return;
    InstalledAudioBackend()->SetVolume(channel_, v);
    appliedVolume_ = v;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (pending_ && Time::frameCount() > playFrame_) StartPending();
    ApplyVolume();
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 /*position*/, float volume) {
    if (!clip) return;
    volume = mathf::Clamp01(volume);
    SoundLog::Record({clip->name, Time::time(), volume, true});
    AudioBackend* backend = InstalledAudioBackend();
    if (backend == nullptr) return;
    // The channel gets the scaled volume and the tracker the unscaled one: 0.8 with the listener
    // at 0.5 plays at 0.4 and is tracked as 0.8.
    const int channel = backend->Play(*clip, volume * AudioListener::volume(), false);
    detail::TrackOneShot(channel, clip, volume);
}

}  // namespace engine
