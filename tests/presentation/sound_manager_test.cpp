// SoundManager against the recording audio backend: the channel-1 throttle,
// muting effects apart from music, and the music cross-fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

using engine::AudioEvent;
using engine::AudioSource;
using Kind = engine::AudioEvent::Kind;

// Builds one SoundManager with its nine audio sources as child objects, on a backend that records
// what is played. Tests trigger the manager, step the app's clock and then read the recorded
// events by source name.
class SoundScene : public ::testing::Test {
protected:
    SoundScene() : backend(engine::install_headless_audio(app.scene())) {
        root = &app.scene().create_object("SoundManager");
        auto& sm = root->add_component<SoundManager>();
        // The source has to exist before handle_of can find it by path, so creation comes first in
        // each pass. The member pointer then stores the handle in the matching manager field.
        for (auto [field, name] : sources()) {
            add_source(name);
            sm.*field = handle_of(name);
        }
        sm.set_main_bgm_names({"main_0", "main_1"});
        sm.set_field_bgm_names({"field_0", "field_1", "field_2", "field_3"});
        manager = &sm;
        app.step_frames(1);
        // Dropping whatever set-up and the first frame recorded lets the tests count events from
        // zero.
        backend.clear_events();
    }

    struct Source {
        engine::Handle<AudioSource> SoundManager::*field;
        const char* name;
    };
    // The constructor and the mute test both walk this list, so a source added here is created,
    // wired and checked for muting together.
    static std::vector<Source> sources() {
        return {{&SoundManager::BGM, "BGM"},
                {&SoundManager::au_fx, "au_fx"},
                {&SoundManager::au_fx2, "au_fx2"},
                {&SoundManager::au_fx3, "au_fx3"},
                {&SoundManager::au_laser, "au_laser"},
                {&SoundManager::battle_score_loop, "battle_score_loop"},
                {&SoundManager::intro_fly_loop, "intro_fly_loop"},
                {&SoundManager::intro_eat_loop, "intro_eat_loop"},
                {&SoundManager::spaceship_falling, "spaceship_falling"}};
    }
    AudioSource& add_source(const char* m_name) {
        return app.scene().create_object(m_name, root).add_component<AudioSource>();
    }
    // The name must belong to a source already created under the root, because the lookup result
    // is dereferenced straight away.
    engine::Handle<AudioSource> handle_of(const char* m_name) {
        return app.find(std::string("SoundManager/") + m_name)
            ->get_component<AudioSource>()
            ->handle_as<AudioSource>();
    }
    AudioSource& source(const char* m_name) { return *handle_of(m_name).get(); }
    // Returns copies in recorded order, so the result stays usable after the backend's events are
    // cleared.
    std::vector<AudioEvent> events(const char* m_name, Kind m_kind) {
        std::vector<AudioEvent> out;
        for (auto& e : backend.events_of(std::string("SoundManager/") + m_name))
            if (e.kind == m_kind) out.push_back(e);
        return out;
    }

    // Must stay declared before backend: members are initialised in declaration order, and the
    // constructor obtains the backend from this app's scene.
    engine::HeadlessApp app;
    engine::HeadlessAudioBackend& backend;
    engine::GameObject* root = nullptr;
    SoundManager* manager = nullptr;
};

// The captureless lambdas convert to plain function pointers, which lets one loop drive all three
// channels.
TEST_F(SoundScene, OnlyChannelOneIsThrottledWithinAFrame) {
    using Play = void (*)(SoundManager&, const engine::AudioClip&);
    struct Case {
        Play play;
        const char* channel;
        std::size_t heard;
    };
    const Case cases[] = {
        {[](SoundManager& m, const engine::AudioClip& clip) { m.PlayFx(clip); }, "au_fx", 1},
        {[](SoundManager& m, const engine::AudioClip& clip) { m.PlayFx2(clip); }, "au_fx2", 2},
        {[](SoundManager& m, const engine::AudioClip& clip) { m.PlayFx3(clip); }, "au_fx3", 2},
    };
    for (const Case& c : cases) {
        c.play(*manager, manager->fx_clips.basic_gun);
        // No frame is stepped between the two calls, so they fall at the same moment. Channel one
        // keeps the first clip and drops the second; the other two channels play both.
        c.play(*manager, manager->fx_clips.ruby_get);
        auto shots = events(c.channel, Kind::one_shot);
        ASSERT_EQ(shots.size(), c.heard) << c.channel;
        EXPECT_EQ(shots[0].clip, "basic_gun") << c.channel;
    }
}

TEST_F(SoundScene, ChannelOneReopensAfterTheThrottleInScaledTime) {
    manager->PlayFx(manager->fx_clips.ui_click);
    app.time().set_time_scale(0.0f);
    // At time scale 0 these 0.1 seconds add nothing to scaled time, so the throttle has not moved
    // on and the next request is refused.
    app.step_seconds(0.1f);
    manager->PlayFx(manager->fx_clips.ui_click);
    EXPECT_EQ(events("au_fx", Kind::one_shot).size(), 1u) << "the wait is frozen while paused";

    app.time().set_time_scale(1.0f);
    // 0.05 seconds of scaled time are enough to reopen the channel.
    app.step_seconds(0.05f);
    manager->PlayFx(manager->fx_clips.click_positive);
    auto shots = events("au_fx", Kind::one_shot);
    // Two shots, not three: the click refused during the pause was dropped, not queued for later.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].clip, "click_positive");
}

TEST_F(SoundScene, EveryClipIsTheBanksClipOfItsFieldName) {
    engine::SoundBank bank;
    bank.load_all(app.resources());
    manager->fx_clips.resolve(&bank);
    std::vector<std::string> names;
    manager->fx_clips.for_each([&](std::string_view m_name, const engine::AudioClip& m_clip) {
        EXPECT_EQ(m_clip.name, m_name);
        EXPECT_NE(m_clip.buffer, nullptr) << m_name << " has no sound file";
        names.emplace_back(m_name);
    });
    // The total and the three positions pin the order in which for_each visits the clips, so
    // adding, removing or moving a clip field means updating them. Asserting the count first also
    // keeps names[13] in range.
    ASSERT_EQ(names.size(), 65u);
    EXPECT_EQ(names.front(), "artifact_popup");
    EXPECT_EQ(names[13], "ruby_use");
    EXPECT_EQ(names.back(), "germanium");
}

TEST_F(SoundScene, MutingEffectsLeavesTheMusic) {
    // Muting sets a flag on each effect source and leaves BGM alone. Effects are still sent to the
    // backend while muted, so the one_shot event below exists and carries the mute flag.
    manager->Mute(true);
    for (auto [field, name] : sources()) EXPECT_EQ(source(name).mute(), std::string(name) != "BGM") << name;

    manager->PlayMainBGM(0);
    manager->PlayFx(manager->fx_clips.ui_click);
    // Long enough for the cross-fade to reach the point where the new track starts; the play event
    // does not come with the request itself.
    app.step_seconds(1.2f);
    auto music = events("BGM", Kind::play);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_FALSE(music[0].mute);
    EXPECT_TRUE(events("au_fx", Kind::one_shot).at(0).mute);

    manager->Mute(false);
    for (auto [field, name] : sources()) EXPECT_FALSE(source(name).mute()) << name;
}

// A later request replaces one still fading, whichever phase it interrupts. Only the last play
// event is compared, because a request that arrives during the fade-in finds the earlier track
// already started.
TEST_F(SoundScene, CrossFadeEndsOnTheLastRequestAtHalfVolume) {
    struct Request {
        bool battle;
        int target;
        float wait_after;  // seconds before the next request
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        std::vector<std::string> expected_clips;  // any one of these
    };
    const Case cases[] = {
        {"lobby track", {{false, 1, 0.0f}}, {"main_1"}},
        {"battle track", {{true, 2, 0.0f}}, {"field_2"}},
        {"random lobby track", {{false, -1, 0.0f}}, {"main_0", "main_1"}},
        {"second request during the fade-out", {{false, 0, 0.2f}, {true, 3, 0.0f}}, {"field_3"}},
        {"second request during the fade-in", {{false, 0, 0.7f}, {true, 1, 0.0f}}, {"field_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves the volume at 0.5, so it is put back to 1 to give each fade the
        // same starting point.
        source("BGM").set_volume(1.0f);
        backend.clear_events();
        for (const Request& r : c.requests) {
            if (r.battle)
                manager->PlayBattleBGM(r.target);
            else if (r.target < 0)
                manager->PlayMainBGM();
            else
                manager->PlayMainBGM(r.target);
            // The wait places the next request inside the running fade: 0.2 seconds lands in the
            // fade-out, 0.7 in the fade-in.
            app.step_seconds(r.wait_after);
        }
        app.step_seconds(1.2f);

        auto plays = events("BGM", Kind::play);
        ASSERT_FALSE(plays.empty());
        const auto& last = plays.back();
        EXPECT_NE(std::find(c.expected_clips.begin(), c.expected_clips.end(), last.clip),
                  c.expected_clips.end())
            << last.clip;
        EXPECT_FLOAT_EQ(last.volume, 0.0f) << "a track starts silent and fades in";
        // The fade-in stops at half volume, not at the full volume the source had before the
        // request.
        EXPECT_FLOAT_EQ(source("BGM").volume(), 0.5f);
        EXPECT_EQ(backend.playing_clip(source("BGM").id()), last.clip);
    }
}

// A second manager does not take over the instance while the first lives, and does not inherit it
// afterwards: once the first is destroyed, Instance() is null although the other still exists.
TEST_F(SoundScene, TheFirstManagerCreatedStaysTheInstance) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    auto& other = app.scene().create_object("Other").add_component<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), manager);
    app.scene().destroy(*root);
    app.step_frames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    (void)other;
}

}  // namespace
}  // namespace chipstorm
