#pragma once
// StreamResampler: 16-bit frames of any channel count and rate turned into
// the mixer's format (pcm_sound.h) piece by piece, for music whose file is
// not already 44.1 kHz stereo. One channel plays on both sides; of more than
// two, the front left and right are kept (Vorbis order: the centre comes
// second in files of three and of five to eight channels). The rate changes
// by linear interpolation, and the last frame of each piece is carried into
// the next, so pieces join as if the whole had been converted at once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class StreamResampler {
public:
    StreamResampler(int channels, int rate);

    // Converts `frames` frames of interleaved samples.
    void Put(const int16_t* samples, std::size_t frames);
    // Up to `frames` converted frames; how many.
    std::size_t Get(int16_t* into, std::size_t frames);

private:
    struct Frame {
        float left = 0, right = 0;
    };
    Frame At(const int16_t* samples, std::ptrdiff_t frame) const;

    int channels_;
    int rightChannel_;
    double step_;          // source frames per mixer frame
    double position_ = 0;  // of the next output frame, in source frames from the piece's start
    Frame previous_;       // the last frame of the piece before (frame -1 of the next)
    std::vector<int16_t> out_;
    std::size_t taken_ = 0;  // of out_, already handed on
};

}  // namespace engine
