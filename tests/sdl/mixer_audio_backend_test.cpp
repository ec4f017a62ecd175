/*
 * Drives the SDL_mixer audio backend on SDL's dummy driver and checks it from two sides: the
 * backend's own queries and direct Mix_ calls on the channels it reports. Clips are built in
 * memory, or looked up by name in the sound bank that the fixture hands to the backend. Sources
 * are plain values matched by id, so a test builds a new one for each call. The driver is picked
 * through an environment variable shared by the whole process, so it is set before a device opens
 * and unset afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/sdl/mixer_audio_backend.hpp"

namespace engine {
namespace {

AudioClip tone(const char* name, double seconds) {
    auto buffer = std::make_shared<AudioBuffer>();
    // The tests look at channels and volumes, not at samples, so a constant level will do. The
    // length matters: it has to outlast the checks, because mixing runs in real time.
    buffer->samples.assign(static_cast<std::size_t>(seconds * k_sample_rate), 0.25f);
    return AudioClip{name, buffer};
}

AudioSourceRef source(std::uint64_t id, float volume = 1.0f, bool loop = false) {
    AudioSourceRef ref;
    ref.id = id;
    ref.volume = volume;
    ref.loop = loop;
    return ref;
}

TEST(MixerFallback, NoDeviceMeansTheHeadlessBackendAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Scene scene;
    // The capture has to exist before install_audio runs, or the log line counted below would be
    // missed.
    LogCapture log;
    EXPECT_FALSE(install_audio(scene, nullptr));
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<HeadlessAudioBackend*>(scene.service<AudioBackend>()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("audio: no sound device"));
}

// SDL's dummy driver mixes in real time without any sound hardware.
class MixerTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = MixerAudioBackend::open(bank, error);
        // A skip in SetUp keeps the test body from running, so the tests can use mixer without a
        // null check.
        if (!mixer) GTEST_SKIP() << "no dummy audio: " << error;
    }
    void TearDown() override {
        mixer.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // The channel's volume as the mixer holds it, 0..128.
    static int volume_of(int channel) { return Mix_Volume(channel, -1); }

    std::shared_ptr<SoundBank> bank = std::make_shared<SoundBank>();
    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(MixerTest, PlayStopVolumeAndMuteReachTheMixerChannel) {
    const AudioClip clip = tone("hum", 5.0);
    mixer->play(source(1, 0.5f, true), clip);
    ASSERT_TRUE(mixer->is_playing(1));
    const int channel = mixer->channels_of(1).front();
    EXPECT_EQ(volume_of(channel), 64);

    // The new ref carries volume 1.0, yet 32 is expected (0.25 * 128): the level passed in counts,
    // not the one in the ref.
    mixer->set_volume(source(1), 0.25f);
    EXPECT_EQ(volume_of(channel), 32);
    mixer->set_mute(source(1), true);
    EXPECT_EQ(volume_of(channel), 0);
    EXPECT_TRUE(mixer->is_playing(1)) << "muted sources keep playing silently";
    // Unmuting brings back the last volume set, 32, not the 64 from play, so muting must not
    // overwrite the stored level.
    mixer->set_mute(source(1), false);
    EXPECT_EQ(volume_of(channel), 32);

    mixer->stop(source(1));
    EXPECT_FALSE(mixer->is_playing(1));
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(MixerTest, SourcesCrossFadeOnTheirOwnChannelsAndOneShotsOverlay) {
    const AudioClip old_track = tone("old", 5.0);
    const AudioClip new_track = tone("new", 5.0);
    mixer->play(source(1, 1.0f, true), old_track);
    mixer->play(source(2, 0.0f, true), new_track);
    // The third argument is the one-shot's own scale, multiplied with the source's volume: silent
    // now, and 0.5 * 0.5 * 128 = 32 once the source is raised to 0.5.
    mixer->play_one_shot(source(2, 0.0f), tone("ping", 1.0), 0.5f);
    ASSERT_EQ(mixer->channels_of(1).size(), 1u);
    ASSERT_EQ(mixer->channels_of(2).size(), 2u);
    const int old_channel = mixer->channels_of(1)[0];
    // Relies on channels_of listing the clip's channel first and the one-shot after it.
    const int new_channel = mixer->channels_of(2)[0];
    const int ping_channel = mixer->channels_of(2)[1];
    EXPECT_NE(old_channel, new_channel);

    mixer->set_volume(source(1), 0.5f);
    mixer->set_volume(source(2), 0.5f);
    EXPECT_EQ(volume_of(old_channel), 64);
    EXPECT_EQ(volume_of(new_channel), 64);
    EXPECT_EQ(volume_of(ping_channel), 32) << "a one-shot keeps its volume scale";

    // Playing the source's clip again replaces it but leaves its one-shot alone.
    mixer->play(source(2, 0.5f, true), new_track);
    EXPECT_EQ(mixer->channels_of(2).size(), 2u);
    // Three for old, new and ping, although new was played twice.
    EXPECT_EQ(mixer->converted_clips(), 3u) << "a clip is converted once";

    // Releasing a source ends its one-shot as well as its clip, and leaves other sources playing.
    mixer->release(2);
    EXPECT_FALSE(mixer->is_playing(2));
    EXPECT_TRUE(mixer->is_playing(1));
}

TEST_F(MixerTest, NameOnlyClipsComeFromTheBank) {
    const char* root = std::getenv("CHIPSTORM_RESOURCES");
    ASSERT_TRUE(bank->load_clip(Resources(root ? root : "resources"), "ui_click"));
    // A clip without a buffer is looked up by its name; an unknown name, as below, leaves the
    // source not playing.
    mixer->play(source(3), AudioClip{"ui_click", {}});
    EXPECT_TRUE(mixer->is_playing(3));
    mixer->play(source(4), AudioClip{"no_such_clip", {}});
    EXPECT_FALSE(mixer->is_playing(4));
}

}  // namespace
}  // namespace engine
