#pragma once
// AudioBackend over SDL2_mixer: every clip is a Mix_Chunk (WAV or OGG
// decoded in memory), every play a channel of its own, so one-shots mix.

#include "engine/audio/audio_backend.h"

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    std::shared_ptr<void> Decode(const std::string& file, float& seconds) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel, const AudioClip& clip) const override;
};

}  // namespace engine::sdl
