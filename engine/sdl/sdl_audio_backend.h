#pragma once
// AudioBackend over SDL2_mixer: every decoded clip is a Mix_Chunk (WAV or
// OGG decoded in memory), every play a channel of its own, so one-shots mix.
// A streamed clip is a Mix_Music on the mixer's single music stream, read
// from its file as it plays.

#include <SDL_mixer.h>

#include "engine/audio/audio_backend.h"

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    ~SdlAudioBackend() override;

    std::shared_ptr<void> Decode(const std::string& file, float& seconds) override;
    bool CanOpen(const std::string& file) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel, const AudioClip& clip) const override;

private:
    int PlayStream(const AudioClip& clip, float volume, bool loop);
    void CloseStream();

    Mix_Music* music_ = nullptr;
    const AudioClip* musicClip_ = nullptr;  // what music_ plays
};

}  // namespace engine::sdl
