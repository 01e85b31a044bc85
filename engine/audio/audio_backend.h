#pragma once
// The audio seam: engine/sdl implements it over an SDL audio device and the
// engine's SoundMixer. Channels are small integers; -1 means "not playing"
// (no free channel, no device). A streamed clip plays on the one music
// stream, whose channel is kMusicChannel.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    static constexpr int kMusicChannel = 1 << 20;

    virtual ~AudioBackend() = default;
    // Decodes a file; nullptr when it cannot (a missing file quietly, a
    // broken one with a log line). Sets seconds when known.
    virtual std::shared_ptr<void> Decode(const std::string& file, float& seconds) = 0;
    // True when the file can be opened (for clips decoded only as they play).
    virtual bool CanOpen(const std::string& file) = 0;
    // Plays a decoded clip on a channel of its own, a streamed one on the
    // music stream (replacing what it played).
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // True while `channel` still plays `clip` (a finished channel may have
    // been reused by another sound).
    virtual bool IsPlaying(int channel, const AudioClip& clip) const = 0;
};

AudioBackend* InstalledAudioBackend();
void InstallAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace engine
