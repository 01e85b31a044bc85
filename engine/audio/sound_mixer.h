#pragma once
// SoundMixer: adds the sounds that play into the device's buffer. Effects
// play on voices of their own (so one-shots overlap), the music on one
// stream beside them; each has its volume, and the sum is clipped to 16 bits
// rather than wrapped, so two loud effects at once saturate instead of
// cracking.
//
// It knows nothing of the device or of threads: the backend calls Mix from
// the device's callback and everything else with the device locked.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/music_stream.h"
#include "engine/audio/pcm_sound.h"

namespace engine {

class SoundMixer {
public:
    static constexpr int kVoices = 32;

    // The voice it plays on, or -1 when every voice is busy (the sound is
    // dropped, as a full mixer does). A looping sound plays until stopped.
    int Play(std::shared_ptr<const PcmSound> sound, float volume, bool loop);
    void SetVolume(int voice, float volume);
    void Stop(int voice);
    // True while `voice` still plays `sound` (a finished voice may since
    // play another).
    bool Plays(int voice, const PcmSound* sound) const;

    // Replaces the music; answers the stream it played, for the caller to
    // close outside the device's lock.
    [[nodiscard]] std::unique_ptr<MusicStream> PlayMusic(std::unique_ptr<MusicStream> music, float volume);
    [[nodiscard]] std::unique_ptr<MusicStream> StopMusic() { return PlayMusic(nullptr, 0); }
    void SetMusicVolume(float volume);
    // True until the music stream ends (never, for a loop) or is stopped.
    bool MusicPlays() const { return music_ != nullptr && !musicEnded_; }

    // Fills `frames` frames of the mixer's format with everything that
    // plays, and moves every sound on by as much.
    void Mix(int16_t* out, std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const PcmSound> sound;  // kept until reused, never freed while mixing
        std::size_t next = 0;                   // the next sample to add
        float volume = 0;
        bool loop = false;
        bool playing = false;
    };

    void MixBlock(int16_t* out, std::size_t frames);
    void AddVoice(Voice& voice, float* sum, std::size_t samples);
    void AddMusic(float* sum, std::size_t frames);

    Voice voices_[kVoices];
    std::unique_ptr<MusicStream> music_;
    float musicVolume_ = 0;
    bool musicEnded_ = false;
};

}  // namespace engine
