// A sound file from anywhere: decoded whole as an effect is, and read as the
// looping music stream for a while, both played through the mixer.

#include <SDL.h>

#include <cstdint>

#include "engine/audio/pcm_sound.h"
#include "engine/audio/sound_mixer.h"
#include "engine/sdl/sdl_sound_decoder.h"
#include "engine/sdl/vorbis_music_stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const int length = static_cast<int>(size);
    engine::SoundMixer mixer;
    if (auto sound = engine::sdl::DecodeSound(SDL_RWFromConstMem(data, length), "fuzz.wav")) {
        fuzz::Check(sound->samples.size() % engine::kMixChannels == 0, "a decoded sound holds whole frames");
        fuzz::Check(sound->frames() <= engine::kLongestWholeSoundFrames, "a decoded sound stays short");
        (void)mixer.Play(std::move(sound), 1, false);
    }
    if (auto music =
            engine::sdl::VorbisMusicStream::Open(SDL_RWFromConstMem(data, length), "fuzz.ogg", true)) {
        (void)mixer.PlayMusic(std::move(music), 1);
    }
    int16_t buffer[1024 * engine::kMixChannels];
    for (int i = 0; i < 4; ++i) mixer.Mix(buffer, 1024);
    return 0;
}
