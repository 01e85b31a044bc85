// The mixer without a device: what one buffer holds when effects and the
// music play together, how the sum clips, and how voices end and are reused.

#include "engine/audio/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::kMixChannels;
using engine::MusicStream;
using engine::PcmSound;
using engine::SoundMixer;

// A sound of `frames` frames, every sample `value`.
std::shared_ptr<const PcmSound> Constant(int16_t value, std::size_t frames) {
    auto sound = std::make_shared<PcmSound>();
    sound->samples.assign(frames * kMixChannels, value);
    return sound;
}

// Successive calls continue where the last one ended, so a test can follow a sound across buffers.
std::vector<int16_t> Mix(SoundMixer& mixer, std::size_t frames) {
    std::vector<int16_t> out(frames * kMixChannels, 12345);  // stale bytes the mixer must overwrite
    mixer.Mix(out.data(), frames);
    return out;
}

// Music that counts its frames: sample n of the stream is n, for `length` frames.
class CountingMusic final : public MusicStream {
public:
    explicit CountingMusic(std::size_t length) : length_(length) {}
    // Returns how many frames were written; a count below the request means the stream has run
    // out. next_ is kept between calls, so a stream of 600 read in parts still counts from 0 to
    // 599 without a gap.
    std::size_t Read(int16_t* into, std::size_t frames) override {
        std::size_t done = 0;
        for (; done < frames && next_ < length_; ++done, ++next_) {
            for (int c = 0; c < kMixChannels; ++c)
                into[done * kMixChannels + c] = static_cast<int16_t>(next_);
        }
        return done;
    }

private:
    std::size_t length_;
    std::size_t next_ = 0;
};

TEST(SoundMixer, EffectsAddUpAtTheirVolumesAndTheSumClipsInsteadOfWrapping) {
    struct Case {
        int16_t a;
        float volumeA;
        int16_t b;
        float volumeB;
        int16_t heard;
    };
    const Case cases[] = {
        {1000, 1, 2000, 1, 3000},       {1000, 0.5f, -3000, 1, -2500},
        {30000, 1, 30000, 1, 32767},                                  // would wrap to a loud negative click
        {-30000, 1, -30000, 1, -32768}, {30000, 1, 30000, 0, 30000},  // a muted voice adds nothing
        {20000, 2, 0, 1, 20000},                                      // volumes above 1 are held at 1
    };
    // Both sounds fill the whole buffer, so every sample must equal the clipped sum. Second case:
    // 1000 * 0.5 - 3000 = -2500. Third: 30000 + 30000 = 60000 is held at 32767, where 16-bit
    // wrapping would give -5536.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.volumeA << " + " << c.b << "*" << c.volumeB);
        SoundMixer mixer;
        ASSERT_GE(mixer.Play(Constant(c.a, 64), c.volumeA, false), 0);
        ASSERT_GE(mixer.Play(Constant(c.b, 64), c.volumeB, false), 0);
        for (int16_t v : Mix(mixer, 64)) ASSERT_EQ(v, c.heard);
    }
}

TEST(SoundMixer, AnEffectEndsWithinABufferAndItsVoiceIsReused) {
    SoundMixer mixer;
    const auto shortSound = Constant(700, 100);
    const auto longSound = Constant(50, 1000);
    const int a = mixer.Play(shortSound, 1, false);
    const int b = mixer.Play(longSound, 1, false);
    ASSERT_NE(a, b);
    // 300 frames in buffers of 130 frames (not a multiple of the mixer's own pieces).
    std::vector<int16_t> heard;
    // The short sound ends at frame 100, inside the first buffer, so 700 + 50 = 750 is heard up to
    // frame 99 and 50 alone after it.
    for (int i = 0; i < 3; ++i) {
        const auto piece = Mix(mixer, 100 + 30);
        heard.insert(heard.end(), piece.begin(), piece.end());
    }
    for (std::size_t f = 0; f < heard.size() / kMixChannels; ++f) {
        ASSERT_EQ(heard[f * kMixChannels], f < 100 ? 750 : 50) << "frame " << f;
    }
    EXPECT_FALSE(mixer.Plays(a, shortSound.get()));
    EXPECT_TRUE(mixer.Plays(b, longSound.get()));
    const auto next = Constant(1, 10);
    // Voice numbers are handed out again, so a number alone does not identify a sound. That is why
    // Plays takes the sound too: asking for the old one must give false although the voice is
    // busy.
    EXPECT_EQ(mixer.Play(next, 1, false), a) << "the finished voice is free again";
    EXPECT_FALSE(mixer.Plays(a, shortSound.get())) << "a reused voice no longer plays the old sound";
    mixer.Stop(b);
    EXPECT_FALSE(mixer.Plays(b, longSound.get()));
}

TEST(SoundMixer, ALoopingEffectWrapsWithoutAGapUntilStopped) {
    auto ramp = std::make_shared<PcmSound>();
    for (int16_t v = 1; v <= 3; ++v) ramp->samples.insert(ramp->samples.end(), kMixChannels, v);
    SoundMixer mixer;
    const int voice = mixer.Play(ramp, 1, true);
    // The ramp has three frames, so eight frames take two full rounds and two frames more. The
    // check below reads the second channel.
    const auto heard = Mix(mixer, 8);
    const int16_t expected[] = {1, 2, 3, 1, 2, 3, 1, 2};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(heard[f * kMixChannels + 1], expected[f]);
    EXPECT_TRUE(mixer.Plays(voice, ramp.get()));
    mixer.Stop(voice);
    for (int16_t v : Mix(mixer, 8)) EXPECT_EQ(v, 0);
}

TEST(SoundMixer, EveryVoiceBusyDropsTheNextSound) {
    SoundMixer mixer;
    const auto sound = Constant(1, 10);
    // Voices are given out in order from 0. Nothing is mixed here, so none of them ends and frees
    // its place.
    for (int i = 0; i < SoundMixer::kVoices; ++i) ASSERT_EQ(mixer.Play(sound, 1, false), i);
    EXPECT_EQ(mixer.Play(sound, 1, false), -1);
    EXPECT_EQ(mixer.Play(Constant(1, 0), 1, false), -1) << "an empty sound takes no voice";
    EXPECT_EQ(mixer.Play(nullptr, 1, false), -1);
}

TEST(SoundMixer, MusicPlaysBesideEffectsAtItsOwnVolumeUntilItsStreamEnds) {
    SoundMixer mixer;
    // PlayMusic takes ownership of the new stream and returns the one it replaces, which is null
    // the first time.
    EXPECT_EQ(mixer.PlayMusic(std::make_unique<CountingMusic>(600), 0.5f), nullptr);
    mixer.Play(Constant(1000, 50), 1, false);
    EXPECT_TRUE(mixer.MusicPlays());
    // The stream has 600 frames and the buffer 700, so it runs out midway and the rest must be
    // silent.
    const auto heard = Mix(mixer, 700);
    for (std::size_t f = 0; f < 700; ++f) {
        // lrint by default rounds halves to the even number: frame 1 gives 0.5 and so 0, frame 3
        // gives 1.5 and so 2.
        const int music = f < 600 ? static_cast<int>(std::lrint(0.5 * static_cast<double>(f))) : 0;
        ASSERT_EQ(heard[f * kMixChannels], music + (f < 50 ? 1000 : 0)) << "frame " << f;
    }
    EXPECT_FALSE(mixer.MusicPlays()) << "a stream that ran dry has ended";

    mixer.SetMusicVolume(1);
    EXPECT_NE(mixer.PlayMusic(std::make_unique<CountingMusic>(600), 1), nullptr)
        << "the ended stream comes back to be closed";
    // The new stream starts from its own frame 0, so frame 3 holds 3 at full volume.
    EXPECT_EQ(Mix(mixer, 4)[3 * kMixChannels], 3);
    // Stopping hands the stream back to the caller, and buffers mixed afterwards must hold only
    // zeros.
    EXPECT_NE(mixer.StopMusic(), nullptr);
    EXPECT_FALSE(mixer.MusicPlays());
    for (int16_t v : Mix(mixer, 4)) EXPECT_EQ(v, 0);
}

}  // namespace
