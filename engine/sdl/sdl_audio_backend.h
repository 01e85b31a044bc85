#pragma once
// AudioBackend over an SDL2 audio device and the engine's own SoundMixer.
// The device plays 16-bit stereo at 44.1 kHz (SDL converts for hardware that
// wants something else) and its callback mixes on SDL's audio thread; every
// call from the main thread locks the device while it touches the mixer.
//
// A decoded clip is a PcmSound (WAV or Ogg Vorbis decoded whole as it loads),
// every play a voice of its own, so one-shots mix. A streamed clip is a
// VorbisMusicStream on the mixer's single music stream, read from its file as
// it plays: opening and closing the file happen outside the lock.

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_mixer.h"

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = SoundMixer::kVoices;

    // Opens and starts the default output device; nullptr with SDL's reason
    // in its error when there is none (SDL's audio must be initialised).
    // One a process: the device is closed by SDL_Quit or the process's end.
    [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::shared_ptr<void> Decode(const std::string& file, float& seconds) override;
    bool CanOpen(const std::string& file) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel, const AudioClip& clip) const override;

private:
    class Locked;

    SdlAudioBackend() = default;
    static void SDLCALL MixInto(void* backend, Uint8* stream, int bytes);
    int PlayStream(const AudioClip& clip, float volume, bool loop);
    void CloseStream();

    SDL_AudioDeviceID device_ = 0;
    SoundMixer mixer_;                      // shared with the audio thread: touch it Locked only
    const AudioClip* musicClip_ = nullptr;  // what the music stream plays
};

}  // namespace engine::sdl
