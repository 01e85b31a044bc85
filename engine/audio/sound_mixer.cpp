/*
 * Adds up the playing voices and at most one music stream into interleaved 16-bit output. Mix cuts
 * a request into blocks; MixBlock sums each one in floats through AddVoice and AddMusic and clips
 * only the finished sum. Play hands out a voice index that the other voice calls take back, and a
 * voice that ran out keeps its sound until Play or Stop overwrites the slot.
 */
#include "engine/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The mix is built in pieces of this many frames on the stack: adding up
// allocates nothing on the device's thread.
constexpr std::size_t kBlockFrames = 256;
constexpr std::size_t kBlockSamples = kBlockFrames * kMixChannels;

float Gain(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

int16_t Clip(float sample) {
    // Clamped before the cast, which would otherwise wrap: two samples of 30000 at full volume sum
    // to 60000 and come out as 32767, not -5536.
    return static_cast<int16_t>(std::lrint(std::clamp(sample, -32768.0f, 32767.0f)));
}

}  // namespace

int SoundMixer::Play(std::shared_ptr<const PcmSound> sound, float volume, bool loop) {
    // An empty sound has to be refused here: looping, it would never advance the loop in AddVoice.
    if (sound == nullptr || sound->frames() == 0) return -1;
    for (int i = 0; i < kVoices; ++i) {
        Voice& voice = voices_[i];
        if (voice.playing) continue;
        voice = {std::move(sound), 0, Gain(volume), loop, true};
        return i;
    }
    return -1;
}

void SoundMixer::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < kVoices) voices_[voice].volume = Gain(volume);
}

void SoundMixer::Stop(int voice) {
    if (voice >= 0 && voice < kVoices) voices_[voice] = {};
}

bool SoundMixer::Plays(int voice, const PcmSound* sound) const {
    if (voice < 0 || voice >= kVoices || sound == nullptr) return false;
    return voices_[voice].playing && voices_[voice].sound.get() == sound;
}

std::unique_ptr<MusicStream> SoundMixer::PlayMusic(std::unique_ptr<MusicStream> music, float volume) {
    std::swap(music_, music);
    musicVolume_ = Gain(volume);
    musicEnded_ = false;
    return music;
}

void SoundMixer::SetMusicVolume(float volume) {
    musicVolume_ = Gain(volume);
}

void SoundMixer::Mix(int16_t* out, std::size_t frames) {
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        MixBlock(out, block);
        out += block * kMixChannels;
        frames -= block;
    }
}

void SoundMixer::MixBlock(int16_t* out, std::size_t frames) {
    float sum[kBlockSamples] = {};
    const std::size_t samples = frames * kMixChannels;
    for (Voice& voice : voices_) {
        if (voice.playing) AddVoice(voice, sum, samples);
    }
    if (MusicPlays()) AddMusic(sum, frames);
    for (std::size_t i = 0; i < samples; ++i) out[i] = Clip(sum[i]);
}

void SoundMixer::AddVoice(Voice& voice, float* sum, std::size_t samples) {
    const std::vector<int16_t>& pcm = voice.sound->samples;
    std::size_t i = 0;
    while (i < samples) {
        // Runs to the end of the block or of the sound, whichever is nearer. A looping sound of
        // 100 samples, begun at 0, fills a 512-sample block with five runs of 100 and one of 12,
        // leaving next at 12.
        const std::size_t run = std::min(samples - i, pcm.size() - voice.next);
        for (std::size_t k = 0; k < run; ++k) sum[i + k] += voice.volume * pcm[voice.next + k];
        i += run;
        voice.next += run;
        if (voice.next < pcm.size()) continue;
        voice.next = 0;
        if (!voice.loop) {
            voice.playing = false;  // its sound is let go on the main thread, when the voice is reused
            return;
        }
    }
}

void SoundMixer::AddMusic(float* sum, std::size_t frames) {
    int16_t piece[kBlockSamples];
    const std::size_t got = music_->Read(piece, frames);
    // One short read ends the music until PlayMusic sets a stream again; the frames it did deliver
    // are still added.
    if (got < frames) musicEnded_ = true;
    for (std::size_t i = 0; i < got * kMixChannels; ++i) sum[i] += musicVolume_ * piece[i];
}

}  // namespace engine
