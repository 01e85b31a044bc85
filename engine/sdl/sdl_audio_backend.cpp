#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>

#include "base/log.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_sound.h"
#include "engine/sdl/sdl_file_reader.h"
#include "engine/sdl/sdl_sound_decoder.h"
#include "engine/sdl/vorbis_music_stream.h"

namespace engine::sdl {

namespace {
// About 23 ms a buffer: short enough that a tap's sound follows the tap.
constexpr Uint16 kDeviceFrames = 1024;
}  // namespace

// The audio thread mixes with the device locked; the main thread holds the
// same lock while it changes what plays.
class SdlAudioBackend::Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlAudioBackend::MixInto;
    wanted.userdata = backend.get();
    // No changes allowed: SDL converts to whatever the hardware plays.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (backend->device_ == 0) return nullptr;
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Once paused, SDL's audio thread no longer calls MixInto, so the mixer
    // may go. The device itself stays open: it is opened once a process, and
    // closing it makes SDL wait for two buffers to drain, which added some
    // 60 ms to every exit.
    SDL_PauseAudioDevice(device_, 1);
}

void SDLCALL SdlAudioBackend::MixInto(void* backend, Uint8* stream, int bytes) {
    constexpr int kFrameBytes = kMixChannels * static_cast<int>(sizeof(int16_t));
    static_cast<SdlAudioBackend*>(backend)->mixer_.Mix(reinterpret_cast<int16_t*>(stream),
                                                       static_cast<std::size_t>(bytes / kFrameBytes));
}

std::shared_ptr<void> SdlAudioBackend::Decode(const std::string& file, float& seconds) {
    std::shared_ptr<PcmSound> sound = DecodeSoundFile(file);
    if (sound == nullptr) return nullptr;
    seconds = sound->seconds();
    return sound;
}

bool SdlAudioBackend::CanOpen(const std::string& file) {
    const SdlOpening opening = OpenSdlFile(file);
    if (opening.file != nullptr) {
        SDL_RWclose(opening.file);
        return true;
    }
    if (opening.outcome != base::ReadOutcome::Absent)
        base::DebugLog("cannot read sound " + file + ": " + opening.problem);
    return false;
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.streamed()) return PlayStream(clip, volume, loop);
    auto sound = std::static_pointer_cast<const PcmSound>(clip.data);
    if (sound == nullptr) return -1;
    Locked locked(device_);
    return mixer_.Play(std::move(sound), volume, loop);  // -1 when every voice is busy: the sound is dropped
}

int SdlAudioBackend::PlayStream(const AudioClip& clip, float volume, bool loop) {
    CloseStream();
    std::unique_ptr<MusicStream> music = VorbisMusicStream::OpenFile(clip.file, loop);
    if (music == nullptr) return -1;
    {
        Locked locked(device_);
        music = mixer_.PlayMusic(std::move(music), volume);  // nothing played: CloseStream stopped it
    }
    musicClip_ = &clip;
    return kMusicChannel;
}

void SdlAudioBackend::CloseStream() {
    std::unique_ptr<MusicStream> stopped;
    {
        Locked locked(device_);
        stopped = mixer_.StopMusic();
    }
    musicClip_ = nullptr;
    // `stopped` closes its file here, outside the lock.
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    Locked locked(device_);
    if (channel == kMusicChannel) {
        mixer_.SetMusicVolume(volume);
    } else {
        mixer_.SetVolume(channel, volume);
    }
}

void SdlAudioBackend::Stop(int channel) {
    if (channel == kMusicChannel) {
        CloseStream();
        return;
    }
    Locked locked(device_);
    mixer_.Stop(channel);
}

bool SdlAudioBackend::IsPlaying(int channel, const AudioClip& clip) const {
    Locked locked(device_);
    if (channel == kMusicChannel) return musicClip_ == &clip && mixer_.MusicPlays();
    return mixer_.Plays(channel, static_cast<const PcmSound*>(clip.data.get()));
}

}  // namespace engine::sdl
