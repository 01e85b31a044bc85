// Music of another rate or channel count, converted piece by piece: the
// pieces must join exactly as if the whole had been converted at once.

#include "engine/audio/stream_resampler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/pcm_sound.h"

namespace {

using engine::kMixChannels;
using engine::StreamResampler;

// `frames` frames of `channels` channels; channel c of frame f is
// (f * 10 + c) * sign, a ramp that linear interpolation keeps a ramp.
std::vector<int16_t> Ramp(int channels, int frames) {
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>((f * 10 + c) * (c % 2 ? -1 : 1)));
    }
    return samples;
}

// Everything converted, putting the source in pieces of the given sizes in turn.
std::vector<int16_t> Convert(int channels, int rate, const std::vector<int16_t>& source,
                             const std::vector<int>& pieces) {
    StreamResampler resampler(channels, rate);
    std::vector<int16_t> out;
    const int frames = static_cast<int>(source.size()) / channels;
    int16_t got[64 * kMixChannels];
    for (int at = 0, i = 0; at < frames; i = (i + 1) % static_cast<int>(pieces.size())) {
        const int n = std::min(pieces[i], frames - at);
        resampler.Put(source.data() + at * channels, static_cast<std::size_t>(n));
        at += n;
        while (const std::size_t k = resampler.Get(got, 64))
            out.insert(out.end(), got, got + k * kMixChannels);
    }
    return out;
}

TEST(StreamResampler, PiecesOfAnySizeJoinAsOneWholeConversion) {
    struct Case {
        int channels, rate;
    };
    const Case cases[] = {{1, 22050}, {2, 48000}, {1, 8000}, {2, 44100}, {6, 32000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch at " << c.rate);
        const std::vector<int16_t> source = Ramp(c.channels, 3000);
        const std::vector<int16_t> whole = Convert(c.channels, c.rate, source, {3000});
        EXPECT_EQ(Convert(c.channels, c.rate, source, {1, 7, 100, 2, 513}), whole);
        // About as many frames as the rates say (the very last source frame
        // waits for a neighbour that never comes).
        const double expected = 3000.0 * engine::kMixRate / c.rate;
        EXPECT_NEAR(static_cast<double>(whole.size() / kMixChannels), expected, expected / c.rate * 2 + 2);
    }
}

TEST(StreamResampler, ChannelsMapToLeftAndRightAndTheRateInterpolates) {
    // Half the rate: every second frame falls midway between two sources.
    const std::vector<int16_t> mono = Convert(1, 22050, {0, 100, 300}, {3});
    EXPECT_EQ(mono, (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 200, 200}));
    // Vorbis' five channels: front left, centre, front right, rear left, rear right.
    const std::vector<int16_t> five = Convert(5, 44100, {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}, {2});
    EXPECT_EQ(five, (std::vector<int16_t>{1, 3}));
    const std::vector<int16_t> stereo = Convert(2, 44100, {1, -1, 2, -2, 3, -3}, {1});
    EXPECT_EQ(stereo, (std::vector<int16_t>{1, -1, 2, -2}));
}

}  // namespace
