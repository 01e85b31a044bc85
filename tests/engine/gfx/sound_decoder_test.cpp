// The sound decoders on real files: the music stream against the same file
// decoded whole (the loop's seam, sample for sample), WAVs of other formats
// converted to the mixer's, and broken or missing files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/audio/pcm_sound.h"
#include "engine/sdl/sdl_sound_decoder.h"
#include "engine/sdl/vorbis_music_stream.h"

namespace {

namespace fs = std::filesystem;
using engine::kMixChannels;

const std::string kMusic = std::string(PZM_ASSETS_DIR) + "/Audio/bgm.ogg";

std::unique_ptr<engine::sdl::VorbisMusicStream> OpenMusic(const std::string& file, bool loop) {
    return engine::sdl::VorbisMusicStream::OpenFile(file, loop);
}

// `frames` frames of the stream, read in pieces of `piece` frames as the
// device would ask for them.
std::vector<int16_t> ReadFrames(engine::MusicStream& stream, std::size_t frames, std::size_t piece) {
    std::vector<int16_t> out(frames * kMixChannels);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t got = stream.Read(out.data() + done * kMixChannels, std::min(piece, frames - done));
        if (got == 0) break;
        done += got;
    }
    out.resize(done * kMixChannels);
    return out;
}

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pzm-sound-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    fs::path folder_;
};

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A PCM WAV of `frames` frames, every sample `value` (8-bit samples unsigned).
std::string Wav(int rate, int channels, int bits, int value, int frames) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) {
            data.push_back(static_cast<char>(value));
        } else {
            data.push_back(static_cast<char>(value & 0xff));
            data.push_back(static_cast<char>((value >> 8) & 0xff));
        }
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const int block = channels * bits / 8;
    return "RIFF" + u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(channels) + u32(rate) +
           u32(rate * block) + u16(block) + u16(bits) + "data" + u32(data.size()) + data;
}

TEST(MusicStream, TheLoopJoinsTheLastSampleToTheFirstWithNothingLostOrAdded) {
    const std::shared_ptr<engine::PcmSound> whole = engine::sdl::DecodeSoundFile(kMusic);
    ASSERT_TRUE(whole);
    ASSERT_GT(whole->seconds(), 30.0f);
    auto stream = OpenMusic(kMusic, true);
    ASSERT_TRUE(stream);
    // Twice round and a bit, in the device's odd-sized pieces: the second lap
    // must be the first again, sample for sample.
    const std::size_t frames = whole->frames();
    const std::vector<int16_t> heard = ReadFrames(*stream, 2 * frames + 5000, 1021);
    ASSERT_EQ(heard.size(), (2 * frames + 5000) * kMixChannels) << "a loop never runs dry";
    for (std::size_t lap = 0; lap < 2; ++lap) {
        const int16_t* at = heard.data() + lap * frames * kMixChannels;
        ASSERT_TRUE(std::equal(whole->samples.begin(), whole->samples.end(), at)) << "lap " << lap;
    }
    ASSERT_TRUE(std::equal(whole->samples.begin(), whole->samples.begin() + 5000 * kMixChannels,
                           heard.data() + 2 * frames * kMixChannels));
}

TEST(MusicStream, AFileOfAnotherRateLoopsThroughTheResamplerWithOneFrameJoiningItsEnds) {
    // 0.2 s of a 450 Hz tone at 22.05 kHz mono: 90 whole cycles, so the
    // content itself loops.
    const std::string file =
        std::string(PZM_SOURCE_DIR) + "/tests/engine/gfx/sounds/tone-22050-mono-loop.ogg";
    const std::shared_ptr<engine::PcmSound> whole = engine::sdl::DecodeSoundFile(file);
    ASSERT_TRUE(whole);
    const std::size_t frames = whole->frames();
    EXPECT_NEAR(whole->seconds(), 0.2f, 0.001f);
    auto stream = OpenMusic(file, true);
    ASSERT_TRUE(stream);
    const std::vector<int16_t> heard = ReadFrames(*stream, 3 * frames, 512);
    ASSERT_EQ(heard.size(), 3 * frames * kMixChannels);
    auto left = [&](const std::vector<int16_t>& pcm, std::size_t frame) { return pcm[frame * kMixChannels]; };
    // At twice the rate a lap is exactly twice the file's frames: the whole
    // decode (which stops short of the file's last frame, having no later
    // neighbour to interpolate with), that last frame, and one frame midway
    // between it and the first.
    const std::size_t lap = frames + 2;
    for (std::size_t f = 0; f < frames; ++f) {
        ASSERT_EQ(left(heard, f), left(whole->samples, f)) << "frame " << f;
        ASSERT_EQ(left(heard, lap + f), left(whole->samples, f)) << "second lap, frame " << f;
        ASSERT_EQ(heard[f * kMixChannels + 1], left(heard, f)) << "mono on both sides";
    }
    const int last = left(heard, frames);
    const int first = left(whole->samples, 0);
    EXPECT_NEAR(left(heard, frames + 1), (last + first) / 2.0, 1.0);
    // No click: the steps across the seam are like the steps within the tone.
    int steepest = 0;
    for (std::size_t f = 1; f < frames; ++f) {
        steepest = std::max(steepest, std::abs(left(whole->samples, f) - left(whole->samples, f - 1)));
    }
    for (std::size_t f = frames - 1; f < lap + 1; ++f) {
        EXPECT_LE(std::abs(left(heard, f + 1) - left(heard, f)), steepest) << "frame " << f;
    }
}

TEST(MusicStream, WithoutALoopTheStreamEndsWithTheFile) {
    auto stream = OpenMusic(kMusic, false);
    ASSERT_TRUE(stream);
    const float seconds = stream->seconds();
    const std::vector<int16_t> heard = ReadFrames(*stream, 60 * engine::kMixRate, 4096);
    EXPECT_NEAR(static_cast<float>(heard.size() / kMixChannels) / engine::kMixRate, seconds, 0.01f);
    int16_t more[64];
    EXPECT_EQ(stream->Read(more, 32), 0u);
}

using SoundDecoder = ScratchFolder;

TEST_F(SoundDecoder, WavsOfAnyRateChannelsAndSampleSizeBecomeTheMixersFormat) {
    struct Case {
        int rate, channels, bits, value;
        int16_t heard;  // every sample, once converted
    };
    const Case cases[] = {
        {44100, 1, 16, 4000, 4000},  // mono: the same sample on both sides
        {44100, 2, 16, -1200, -1200},
        {22050, 1, 16, 9000, 9000},  // half the rate: twice the frames
        {11025, 1, 8, 128 + 64, 64 * 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit");
        const std::string file = Write("tone.wav", Wav(c.rate, c.channels, c.bits, c.value, c.rate / 10));
        const std::shared_ptr<engine::PcmSound> sound = engine::sdl::DecodeSoundFile(file);
        ASSERT_TRUE(sound);
        EXPECT_NEAR(sound->seconds(), 0.1f, 0.002f);
        // SDL's resampling filter eases in at the very ends and ripples a
        // little; the middle holds the value.
        const std::size_t frames = sound->frames();
        for (std::size_t f = frames / 4; f < frames * 3 / 4; ++f) {
            ASSERT_NEAR(sound->samples[f * kMixChannels], c.heard, 2 + std::abs(c.heard) / 200)
                << "frame " << f;
            ASSERT_EQ(sound->samples[f * kMixChannels + 1], sound->samples[f * kMixChannels]);
        }
    }
}

TEST_F(SoundDecoder, ABrokenFileIsOneLogLineAndSilenceAMissingOneIsQuiet) {
    const std::string music = Bytes(kMusic);
    ASSERT_GT(music.size(), 10000u);
    std::string garbled = music;  // the headers intact, the sound after them scrambled
    for (std::size_t i = 8000; i < garbled.size(); i += 7)
        garbled[i] = static_cast<char>(garbled[i] * 31 + 7);
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;  // a whole (maybe shortened) sound comes out
    };
    const Case cases[] = {
        {"empty.wav", "", false},
        {"text.wav", "not a sound at all, just words", false},
        {"header-only.wav", Wav(44100, 1, 16, 0, 100).substr(0, 30), false},
        {"claims-10-hz.wav", Wav(10, 1, 16, 0, 100), false},  // would grow 4410-fold
        {"capture-only.ogg", "OggS and then nothing of Vorbis", false},
        {"cut-in-headers.ogg", music.substr(0, 300), false},
        {"cut-midway.ogg", music.substr(0, music.size() / 2), true},
        {"garbled.ogg", garbled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, c.bytes);
        base::ScopedLogCapture log;
        const std::shared_ptr<engine::PcmSound> sound = engine::sdl::DecodeSoundFile(file);
        EXPECT_EQ(sound != nullptr, c.decodes);
        if (!c.decodes) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.Contains(file)) << log.lines()[0];
        }
        // Read as a looping music stream, it neither hangs nor crashes.
        if (auto stream = OpenMusic(file, true)) {
            EXPECT_TRUE(c.decodes) << "opened as music, but not as a whole sound";
            ReadFrames(*stream, 3 * engine::kMixRate, 1024);
        }
    }
    base::ScopedLogCapture log;
    EXPECT_EQ(engine::sdl::DecodeSoundFile((folder_ / "absent.wav").string()), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "the caller tries the next name";
    fs::create_directories(folder_ / "folder.wav");
    EXPECT_EQ(engine::sdl::DecodeSoundFile((folder_ / "folder.wav").string()), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
