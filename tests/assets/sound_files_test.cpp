// Every sound the game plays decodes with the game's own decoders: effects
// are short and of matched loudness, the music is long enough and loops
// without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/pcm_sound.h"
#include "engine/sdl/sdl_sound_decoder.h"
#include "tests/assets/resource_paths.h"

namespace {

namespace fs = std::filesystem;

// The one file of a sound resource: "Audio/<name>" with .ogg or .wav.
std::vector<fs::path> SoundFiles(const std::string& name) {
  std::vector<fs::path> found;
  for (const char* ext : {".ogg", ".wav"}) {
    const fs::path file = fs::path(PZM_ASSETS_DIR) / "Audio" / (name + ext);
    if (fs::exists(file)) found.push_back(file);
  }
  return found;
}

// Decoded samples, interleaved, scaled to -1 .. 1, in the mixer's format.
struct Decoded {
  std::vector<float> samples;
  int channels = engine::kMixChannels;
  int rate = engine::kMixRate;
  double Seconds() const { return double(samples.size()) / channels / rate; }
};

Decoded Decode(const fs::path& file) {
  Decoded out;
  const std::shared_ptr<engine::PcmSound> sound = engine::sdl::DecodeSoundFile(file.string());
  EXPECT_TRUE(sound) << file;
  if (!sound) return out;
  out.samples.reserve(sound->samples.size());
  for (int16_t v : sound->samples) out.samples.push_back(v / 32768.0f);
  return out;
}

double Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float v : x) sum += double(v) * v;
  return x.empty() ? 0.0 : std::sqrt(sum / x.size());
}

TEST(SoundAssets, EffectsDecodeShortAudibleAndOfMatchedLoudness) {
  std::vector<double> loudness;
  for (const auto& name : pzm_asset_tests::EffectSounds()) {
    SCOPED_TRACE(name);
    const auto files = SoundFiles(name);
    ASSERT_EQ(files.size(), 1u) << "want exactly one of Audio/" << name << ".ogg / .wav";
    const Decoded sound = Decode(files.front());
    EXPECT_GT(sound.Seconds(), 0.05);
    EXPECT_LT(sound.Seconds(), 1.5) << "an effect must be short";
    float peak = 0;
    for (float v : sound.samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.999f) << "clipped";
    loudness.push_back(Rms(sound.samples));
  }
  ASSERT_FALSE(loudness.empty());
  const auto [quiet, loud] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_GT(*quiet, 0.02) << "an effect is nearly silent";
  EXPECT_LT(*loud / *quiet, 2.0) << "effects differ too much in loudness";
}

TEST(SoundAssets, MusicIsALongLoopWithoutAClickAtTheSeam) {
  const auto files = SoundFiles(pzm_asset_tests::MusicLoop());
  ASSERT_EQ(files.size(), 1u);
  const Decoded music = Decode(files.front());
  ASSERT_GE(music.channels, 1);
  EXPECT_GE(music.Seconds(), 30.0);
  EXPECT_GT(Rms(music.samples), 0.02);

  // Played as a loop, the last frame is followed by the first. That jump must
  // look like the neighbouring steps on either side of the seam; a cut in the
  // middle of a note jumps tens of times further than its neighbours.
  const int ch = music.channels;
  const size_t frames = music.samples.size() / ch;
  const size_t window = 32;
  ASSERT_GT(frames, 2 * window + 2);
  auto at = [&](size_t frame, int c) { return music.samples[frame * ch + c]; };
  for (int c = 0; c < ch; ++c) {
    float local = 1.0f / 32768;
    for (size_t f = 1; f <= window; ++f) {
      local = std::max(local, std::abs(at(f, c) - at(f - 1, c)));
      local = std::max(local, std::abs(at(frames - f, c) - at(frames - f - 1, c)));
    }
    const float seam = std::abs(at(0, c) - at(frames - 1, c));
    EXPECT_LE(seam, 2.0f * local) << "click at the loop seam, channel " << c;
  }
}

}  // namespace
