/*
 * Put walks position_ over one piece, writes a stereo frame wherever both source neighbours are
 * known, and queues it in out_; Get hands the queue on from taken_. position_ and previous_ carry
 * over between calls, so pieces must arrive in stream order. The queue is emptied only by a Put
 * that finds it fully taken, so it grows if Get lags behind.
 */
#include "engine/audio/stream_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/pcm_sound.h"

namespace engine {

// Counts and rates below 1 are raised to 1. A 22050 Hz source gives a step of 0.5, so two frames
// out for each one in.
StreamResampler::StreamResampler(int channels, int rate)
    : channels_(std::max(channels, 1)),
      rightChannel_(channels_ == 1                     ? 0
                    : channels_ == 3 || channels_ >= 5 ? 2
                                                       : 1),
      step_(static_cast<double>(std::max(rate, 1)) / kMixRate) {}

StreamResampler::Frame StreamResampler::At(const int16_t* samples, std::ptrdiff_t frame) const {
    if (frame < 0) return previous_;
    const int16_t* at = samples + frame * channels_;
    return {static_cast<float>(at[0]), static_cast<float>(at[rightChannel_])};
}

void StreamResampler::Put(const int16_t* samples, std::size_t frames) {
    if (frames == 0) return;
    if (taken_ == out_.size()) {
        out_.clear();
        taken_ = 0;
    }
    const auto last = static_cast<std::ptrdiff_t>(frames) - 1;
    for (;;) {
        const auto before = static_cast<std::ptrdiff_t>(std::floor(position_));
        if (before + 1 > last) break;  // its later neighbour is in the next piece
        const float t = static_cast<float>(position_ - static_cast<double>(before));
        const Frame a = At(samples, before);
        const Frame b = At(samples, before + 1);
        out_.push_back(static_cast<int16_t>(std::lrint(a.left + (b.left - a.left) * t)));
        out_.push_back(static_cast<int16_t>(std::lrint(a.right + (b.right - a.right) * t)));
        position_ += step_;
    }
    previous_ = At(samples, last);
    // Rebases the position onto the next piece, never below -1. With step 2 and five frames, 0 and
    // 2 are written, 4 lacks its neighbour and becomes -1, which At answers from previous_.
    position_ -= static_cast<double>(frames);
}

std::size_t StreamResampler::Get(int16_t* into, std::size_t frames) {
    const std::size_t got = std::min(frames, (out_.size() - taken_) / kMixChannels);
    if (got == 0) return 0;
    std::memcpy(into, out_.data() + taken_, got * kMixChannels * sizeof(int16_t));
    taken_ += got * kMixChannels;
    return got;
}

}  // namespace engine
