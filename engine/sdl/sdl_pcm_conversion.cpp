/*
 * Checks the source format and SDL's size limits, then has SDL convert the whole sound in one pass
 * and hands back 16-bit samples, leaving `into` untouched on failure.
 */
#include "engine/sdl/sdl_pcm_conversion.h"

#include <climits>
#include <cstring>
#include <string>

#include "engine/audio/pcm_sound.h"

namespace engine::sdl {

bool ConvertToMixFormat(SDL_AudioFormat format, int channels, int rate, const void* bytes, std::size_t length,
                        std::vector<int16_t>& into, std::string& problem) {
    // SDL takes the channel count as a Uint8, so a count above 255 would wrap in the cast below.
    if (channels <= 0 || channels > 255 || rate < kLowestSourceRate || rate > kHighestSourceRate) {
        problem = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
    }
    // Bytes in one frame: 16-bit stereo gives 16 / 8 * 2 = 4. The limit below is scaled by the
    // source rate, so it bounds duration whatever the rate.
    const std::size_t sourceFrame = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    if (sourceFrame == 0 ||
        length / sourceFrame > kLongestWholeSoundFrames * static_cast<std::size_t>(rate) / kMixRate) {
        problem = "too long for a sound decoded whole";
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, kMixChannels,
                          kMixRate) < 0) {
        problem = SDL_GetError();
        return false;
    }
    // SDL converts in place, in a buffer len_mult times the source.
    const std::size_t mult = static_cast<std::size_t>(cvt.len_mult);
    // Dividing first keeps length * mult from overflowing; cvt.len is an int.
    if (length > static_cast<std::size_t>(INT_MAX) / mult) {
        problem = "too long for SDL to convert";
        return false;
    }
    std::vector<Uint8> work(length * mult);
    if (length > 0) std::memcpy(work.data(), bytes, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) {
        problem = SDL_GetError();
        return false;
    }
    const std::size_t samples = static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t);
    // Drops a trailing partial frame, so the size stays a multiple of kMixChannels.
    into.resize(samples - samples % kMixChannels);
    if (!into.empty()) std::memcpy(into.data(), work.data(), into.size() * sizeof(int16_t));
    return true;
}

}  // namespace engine::sdl
