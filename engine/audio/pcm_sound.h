#pragma once
// A sound decoded whole into the mixer's format: 16-bit samples, two
// channels interleaved (left, right), kMixRate frames a second. Every effect
// is converted to it once when it loads, so the mixer only adds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// The rates a sound file may declare: a file that claims 1 Hz would grow
// 44100-fold on its way to kMixRate, and is taken as damaged.
inline constexpr int kLowestSourceRate = 1000;
inline constexpr int kHighestSourceRate = 384000;
// An effect is decoded whole; anything longer than this is music, which
// streams (and a file that decodes to more is taken as damaged).
inline constexpr std::size_t kLongestWholeSoundFrames = std::size_t{5} * 60 * kMixRate;

struct PcmSound {
    std::vector<int16_t> samples;  // interleaved, kMixChannels per frame

    std::size_t frames() const { return samples.size() / kMixChannels; }
    float seconds() const { return static_cast<float>(frames()) / kMixRate; }
};

}  // namespace engine
