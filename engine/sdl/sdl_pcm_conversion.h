#pragma once
// A whole decoded sound, in any sample format, channel count and rate SDL
// knows, converted once into the mixer's format (pcm_sound.h) with
// SDL_AudioCVT. (SDL 2.26's SDL_AudioStream drops samples when it resamples
// pieces of more than about a kilobyte, so it is not used.)

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// False with the reason in `problem` when SDL cannot convert it.
[[nodiscard]] bool ConvertToMixFormat(SDL_AudioFormat format, int channels, int rate, const void* bytes,
                                      std::size_t length, std::vector<int16_t>& into, std::string& problem);

}  // namespace engine::sdl
