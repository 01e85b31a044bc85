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

struct PcmSound {
    std::vector<int16_t> samples;  // interleaved, kMixChannels per frame

    std::size_t frames() const { return samples.size() / kMixChannels; }
    float seconds() const { return static_cast<float>(frames()) / kMixRate; }
};

}  // namespace engine
