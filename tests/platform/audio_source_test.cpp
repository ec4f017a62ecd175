// Audio sources against the recording backend: what played on which source,
// one-shots against the source's own clip, mute and volume, and when a sound
// stops counting as playing.

#include <gtest/gtest.h>

#include <memory>

#include "core_test_util.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioSource;
using Kind = engine::AudioEvent::Kind;

// A scene with the recording backend and two sources under one parent: fx for one-shots and laser
// for a looping clip.
class AudioScene : public ::testing::Test {
protected:
    // backend is a reference obtained from app's scene, so app must be declared, and so built,
    // before it.
    AudioScene() : app(core_test::quiet_options()), backend(engine::install_headless_audio(app.scene())) {
        manager = &app.scene().create_object("SoundManager");
        fx = &source("au_fx");
        laser = &source("au_laser");
        laser->set_loop(true);
        laser->set_clip({"laser_shoot", nullptr});
        // The clips here have no samples, so the backend has to be told how long basic_gun lasts.
        backend.set_clip_length("basic_gun", 0.25);
        // Moves the frame counter to 1, the frame the first recorded events are expected to carry.
        app.step_frames(1);
    }
    // Creates the object under manager, which gives it a path such as "SoundManager/au_fx" in the
    // events and lets manager switch it off. manager must be set first.
    AudioSource& source(const char* name) {
        return app.scene().create_object(name, manager).add_component<AudioSource>();
    }
    static AudioClip clip(const char* name) { return {name, nullptr}; }

    engine::HeadlessApp app;
    engine::HeadlessAudioBackend& backend;  // owned by the scene's services
    engine::GameObject* manager;
    AudioSource* fx;
    AudioSource* laser;
};

TEST_F(AudioScene, RecordsOneShotsAndLoopsPerSource) {
    fx->set_volume(0.8f);
    // Drops the volume event just caused, leaving the four events this test counts.
    backend.clear_events();
    fx->play_one_shot(clip("basic_gun"));
    // The scale multiplies the source's own volume: 0.8 * 0.5 = 0.4.
    fx->play_one_shot(clip("multishot_shoot"), 0.5f);
    laser->play();
    app.step_frames(1);
    laser->stop();

    const auto& events = backend.events();
    // Must be an ASSERT: the loop below indexes expected by the number of events and would run
    // past its end if there were more.
    ASSERT_EQ(events.size(), 4u);
    struct Expected {
        Kind kind;
        const char* source;
        const char* clip;
        float volume;
        bool loop;
        std::uint64_t frame;
    };
    const Expected expected[] = {
        {Kind::one_shot, "SoundManager/au_fx", "basic_gun", 0.8f, false, 1},
        {Kind::one_shot, "SoundManager/au_fx", "multishot_shoot", 0.4f, false, 1},
        {Kind::play, "SoundManager/au_laser", "laser_shoot", 1.0f, true, 1},
        {Kind::stop, "SoundManager/au_laser", "", 1.0f, true, 2},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].source, expected[i].source) << i;
        EXPECT_EQ(events[i].clip, expected[i].clip) << i;
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume) << i;
        EXPECT_EQ(events[i].loop, expected[i].loop) << i;
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
    }
    EXPECT_EQ(backend.events_of("SoundManager/au_fx").size(), 2u);
}

TEST_F(AudioScene, MuteAndVolumeReachTheBackendAndMutedSourcesStillRun) {
    laser->play();
    backend.clear_events();
    laser->set_mute(true);
    // Out of range on purpose. It still sends an event, e[1], so the 0.3 that follows arrives as
    // e[2].
    laser->set_volume(1.7f);
    EXPECT_FLOAT_EQ(laser->volume(), 1.0f) << "clamped";
    laser->set_volume(0.3f);
    fx->play_one_shot(clip("basic_gun"));

    const auto& e = backend.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].kind, Kind::mute);
    EXPECT_TRUE(e[0].mute);
    EXPECT_EQ(e[2].kind, Kind::volume);
    EXPECT_FLOAT_EQ(e[2].volume, 0.3f);
    EXPECT_FALSE(e[3].mute) << "muting one source leaves the others";
    EXPECT_TRUE(laser->is_playing()) << "a muted loop keeps its place";
    // A new play must carry the mute and volume set earlier, not start from defaults.
    laser->play();
    EXPECT_TRUE(backend.events().back().mute);
    EXPECT_FLOAT_EQ(backend.events().back().volume, 0.3f);
}

TEST_F(AudioScene, NonLoopingSoundsEndAfterTheirLengthLoopsOnlyWhenStopped) {
    auto buffer = std::make_shared<engine::AudioBuffer>();
    // This clip gets its length from its buffer, while basic_gun gets its from the name set in the
    // fixture.
    buffer->samples.resize(engine::k_sample_rate / 2);  // half a second
    AudioSource& win = source("stage_clear_source");
    win.set_clip({"stage_clear", buffer});

    win.play();
    fx->play_one_shot(clip("basic_gun"));
    laser->play();
    // The clock stands at 0.2 s, then 0.3 s, then 0.55 s after the steps below: the one-shot ends
    // between the first two and the 0.5 s clip between the last two.
    app.step_seconds(0.2f);
    EXPECT_TRUE(win.is_playing());
    EXPECT_TRUE(fx->is_playing());
    app.step_seconds(0.1f);
    EXPECT_FALSE(fx->is_playing()) << "one-shot of 0.25 s";
    EXPECT_TRUE(win.is_playing());
    EXPECT_EQ(backend.playing_clip(win.id()), "stage_clear");
    app.step_seconds(0.25f);
    EXPECT_FALSE(win.is_playing()) << "clip of 0.5 s";
    EXPECT_TRUE(laser->is_playing());

    // Playing again restarts the clip.
    win.play();
    EXPECT_TRUE(win.is_playing());
    laser->stop();
    win.stop();
    EXPECT_FALSE(laser->is_playing());
    EXPECT_FALSE(win.is_playing());
}

TEST_F(AudioScene, UnknownLengthsAndLifecycle) {
    // A one-shot of unknown length cannot hold the source; a clip of unknown length plays until stopped.
    fx->play_one_shot(clip("never_told"));
    // With no length there is no moment at which it could end, so it does not count as playing at
    // all.
    EXPECT_FALSE(fx->is_playing());
    fx->set_clip(clip("never_told"));
    fx->play();
    app.step_seconds(5.0f);
    EXPECT_TRUE(fx->is_playing());

    // Hiding the emitter stops it; an empty clip plays nothing.
    laser->play();
    // Switching off the parent reaches both child sources, though neither was told to stop.
    manager->set_active(false);
    EXPECT_FALSE(laser->is_playing());
    EXPECT_FALSE(fx->is_playing());
    // Switched on again so that the silence checked below comes from the empty clips and not from
    // a hidden parent.
    manager->set_active(true);
    backend.clear_events();
    fx->play_one_shot(AudioClip{});
    AudioSource& empty = source("empty");
    empty.play();
    EXPECT_TRUE(backend.events().empty());
}

// A bare scene has no backend installed. Calls on the source must do no harm, nothing counts as
// playing, and the volume is still kept by the source itself.
TEST(AudioWithoutBackend, SourcesAreSilent) {
    engine::Scene scene;
    auto& s = scene.create_object("s").add_component<AudioSource>();
    s.set_clip({"levelup", nullptr});
    s.play();
    s.set_volume(0.5f);
    EXPECT_FALSE(s.is_playing());
    EXPECT_FLOAT_EQ(s.volume(), 0.5f);
}

}  // namespace
