// Sounds through the engine's mixer on SDL's dummy audio driver: every play
// is recorded, one-shots get channels of their own, music ignores the
// listener volume and streams from its file, starting with the frame after
// the one it was asked in.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "gfx_fixture.h"

namespace {

using gfxtest::GfxTest;

using AudioTest = GfxTest;

TEST_F(AudioTest, OneShotsMixAndAreRecorded) {
    auto choose = engine::Resources::LoadAudioClip("Audio/pzmChoose");
    auto error = engine::Resources::LoadAudioClip("Audio/error");
    ASSERT_TRUE(choose);
    ASSERT_TRUE(error);
    EXPECT_GT(choose->length, 0);
    // Game time moves on before the first play, so the recorded time is compared with a clock that
    // has already run.
    app().Step(3);
    engine::AudioSource::PlayClipAtPoint(choose, {0, 0, 0});
    engine::AudioSource::PlayClipAtPoint(error, {0, 0, 0}, 0.5f);
    engine::AudioSource::PlayClipAtPoint(choose, {0, 0, 0});
    const auto& log = engine::SoundLog::entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "Audio/pzmChoose");
    EXPECT_EQ(log[1].clip, "Audio/error");
    EXPECT_EQ(log[1].volume, 0.5f);
    // No frame runs between the plays and this check, so the entry must carry the current game
    // time.
    EXPECT_NEAR(log[0].time, engine::Time::time(), 1e-6f);
    // With a device, the same clip twice plays on two channels at once.
    if (engine::AudioBackend* backend = engine::InstalledAudioBackend()) {
        const int a = backend->Play(*choose, 1, false);
        const int b = backend->Play(*choose, 1, false);
        // Both results must be real channels, zero or above, or two different failure values could
        // pass as two channels.
        EXPECT_GE(a, 0);
        EXPECT_GE(b, 0);
        EXPECT_NE(a, b);
    }
    // A missing clip plays nothing and records nothing.
    engine::AudioSource::PlayClipAtPoint(engine::Resources::LoadAudioClip("Audio/nope"), {0, 0, 0});
    EXPECT_EQ(log.size(), 3u);
}

// Playing music happens in two stages: the source counts as playing as soon as Play is called,
// while the backend opens the stream in the next frame.
TEST_F(AudioTest, MusicSourceIgnoresTheListenerVolume) {
    auto* music = engine::CreateObject("PZMAudioManager")->AddComponent<engine::AudioSource>();
    music->clip = engine::Resources::Load<engine::StreamedAudioClip>("Audio/bgm");
    ASSERT_TRUE(music->clip);
    EXPECT_TRUE(music->clip->streamed());
    EXPECT_EQ(music->clip->data, nullptr);  // nothing decoded ahead
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->SetVolume(0.2f);
    auto* effects = engine::CreateObject("Effects")->AddComponent<engine::AudioSource>();
    effects->SetVolume(0.8f);

    struct Case {
        float listener;
        float music;
        float effects;
    };
    // A source's effective volume is its own times the listener's, unless it ignores the listener.
    // With the listener at 0.5, effects give 0.8 * 0.5 = 0.4 and music stays at 0.2.
    const Case cases[] = {{1, 0.2f, 0.8f}, {0, 0.2f, 0}, {0.5f, 0.2f, 0.4f}};
    for (const Case& c : cases) {
        engine::AudioListener::SetVolume(c.listener);
        EXPECT_NEAR(music->effectiveVolume(), c.music, 1e-6f);
        EXPECT_NEAR(effects->effectiveVolume(), c.effects, 1e-6f);
    }
    music->Play();
    // Only Play adds an entry; the volume changes above leave the log empty.
    ASSERT_EQ(engine::SoundLog::entries().size(), 1u);
    EXPECT_FALSE(engine::SoundLog::entries()[0].oneShot);
    if (engine::AudioBackend* backend = engine::InstalledAudioBackend()) {
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(backend->IsPlaying(engine::AudioBackend::kMusicChannel, *music->clip));  // not yet opened
        app().Step(1);
        EXPECT_TRUE(backend->IsPlaying(engine::AudioBackend::kMusicChannel, *music->clip));
        EXPECT_TRUE(music->isPlaying());
    }
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Stop();  // twice is fine
}

TEST_F(AudioTest, MusicThatIsNotOggVorbisIsOneLogLineAndSilence) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pzm-broken-music-" + std::to_string(::getpid()) + ".ogg");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Play. They begin with the Ogg page marker, so the file fails only when its content is read
    // further.
    std::ofstream(file, std::ios::binary) << "OggS, but no Vorbis after it";
    auto* music = engine::CreateObject("PZMAudioManager")->AddComponent<engine::AudioSource>();
    music->clip = std::make_shared<engine::StreamedAudioClip>("Audio/broken", file.string());
    music->loop = true;
    base::ScopedLogCapture log;
    music->Play();
    // The first frame tries to open the file; the second would expose a retry as another log line,
    // which matters because the source is set to loop.
    app().Step(2);
    // Removed before the checks, so an assertion that ends the test early leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(engine::SoundLog::entries().size(), 1u) << "asked for, so recorded";
    // Without a backend nothing tries to open the file, so the checks below would have no failure
    // to observe.
    if (engine::InstalledAudioBackend() == nullptr) return;
    EXPECT_FALSE(music->isPlaying());
    // This has to be an ASSERT: the next line reads lines()[0], which needs at least one line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.string())) << log.lines()[0];
}

}  // namespace
