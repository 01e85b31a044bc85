#pragma once
// Samples of any rate, channel count and sample format SDL knows, turned into
// the mixer's format (pcm_sound.h) through an SDL_AudioStream: whole for an
// effect, or piece by piece for the music, where the stream carries its
// resampler's state from one piece to the next (and across the loop's seam).

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class MixConverter {
public:
    // nullopt when SDL cannot convert from this format.
    [[nodiscard]] static std::optional<MixConverter> From(SDL_AudioFormat format, int channels, int rate);
    ~MixConverter();
    MixConverter(MixConverter&& other) noexcept;
    MixConverter& operator=(MixConverter&& other) noexcept;
    MixConverter(const MixConverter&) = delete;

    [[nodiscard]] bool Put(const void* bytes, std::size_t length);
    // Pushes out what the resampler still holds: the source has ended.
    [[nodiscard]] bool Flush();
    // Up to `frames` converted frames; how many.
    std::size_t Get(int16_t* into, std::size_t frames);

private:
    explicit MixConverter(SDL_AudioStream* stream) : stream_(stream) {}
    SDL_AudioStream* stream_;
};

// A whole decoded sound in the mixer's format; false with SDL's reason in
// `problem` when it cannot be converted.
[[nodiscard]] bool ConvertWhole(SDL_AudioFormat format, int channels, int rate, const void* bytes,
                                std::size_t length, std::vector<int16_t>& into, std::string& problem);

}  // namespace engine::sdl
