#include "engine/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "base/log.h"
#include "engine/audio/audio_clip.h"

namespace engine::sdl {

namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::fmin(1.0f, std::fmax(0.0f, volume)) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { CloseStream(); }

std::shared_ptr<void> SdlAudioBackend::Decode(const std::string& file, float& seconds) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) return nullptr;  // not there: the caller tries another name
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) {
        base::DebugLog("cannot decode sound " + file + ": " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
        const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
        seconds = static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
    }
    return std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
}

bool SdlAudioBackend::CanOpen(const std::string& file) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) return false;
    SDL_RWclose(source);
    return true;
}

int SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.streamed()) return PlayStream(clip, volume, loop);
    auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
    if (chunk == nullptr) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: this sound is dropped
    Mix_Volume(channel, MixVolume(volume));
    return channel;
}

int SdlAudioBackend::PlayStream(const AudioClip& clip, float volume, bool loop) {
    CloseStream();
    // The mixer reads the file as it plays and closes it with the music.
    SDL_RWops* source = SDL_RWFromFile(clip.file.c_str(), "rb");
    if (source == nullptr) {
        base::DebugLog("cannot open music " + clip.file + ": " + SDL_GetError());
        return -1;
    }
    music_ = Mix_LoadMUS_RW(source, 1);
    if (music_ == nullptr) {
        base::DebugLog("cannot decode music " + clip.file + ": " + Mix_GetError());
        return -1;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        base::DebugLog("cannot play music " + clip.file + ": " + Mix_GetError());
        CloseStream();
        return -1;
    }
    musicClip_ = &clip;
    return kMusicChannel;
}

void SdlAudioBackend::CloseStream() {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_ = nullptr;
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (channel == kMusicChannel) {
        Mix_VolumeMusic(MixVolume(volume));
    } else if (channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

void SdlAudioBackend::Stop(int channel) {
    if (channel == kMusicChannel) {
        CloseStream();
    } else if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

bool SdlAudioBackend::IsPlaying(int channel, const AudioClip& clip) const {
    if (channel == kMusicChannel) return musicClip_ == &clip && Mix_PlayingMusic() != 0;
    if (channel < 0 || clip.data == nullptr) return false;
    return Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == static_cast<Mix_Chunk*>(clip.data.get());
}

}  // namespace engine::sdl
