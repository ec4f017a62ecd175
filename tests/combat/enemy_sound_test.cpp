// Monster sounds: a loud hit from 26 damage on the second channel, whatever the
// floating-number setting, and the two boss deaths.
#include <ostream>

#include <gtest/gtest.h>

#include "enemy_test_util.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/audio/audio_source.hpp"
#include "presentation/sound_manager.hpp"

namespace enemy_test {
namespace {

// expect is the full list in playing order, so an extra sound, a missing one or a swapped pair
// fails the case.
struct SoundCase {
    const char* name;
    int id;
    bool boss;
    int damage;
    bool head_shot;
    bool status_on;
    std::vector<std::string> expect;  // source path ":" clip
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class MonsterSounds : public MonsterBattle, public ::testing::WithParamInterface<SoundCase> {
protected:
    // As a member initialiser this runs before the constructor body, so the headless backend is in
    // the scene before the first audio source is created.
    engine::HeadlessAudioBackend& backend = engine::install_headless_audio(app.scene());

    MonsterSounds() {
        auto& root = app.scene().create_object("SoundManager");
        auto& sound = root.add_component<chipstorm::SoundManager>();
        using Sm = chipstorm::SoundManager;
        // Pairs each handle field of SoundManager with the name of the child that carries its
        // source. The names show up in the recorded paths: the child au_fx2 under this root is
        // reported as SoundManager/au_fx2.
        const std::pair<engine::Handle<engine::AudioSource> Sm::*, const char*> channels[] = {
            {&Sm::au_fx, "au_fx"}, {&Sm::au_fx2, "au_fx2"}, {&Sm::au_fx3, "au_fx3"}};
        for (auto [field, name] : channels) {
            auto& source = app.scene().create_object(name, &root).add_component<engine::AudioSource>();
            sound.*field = source.handle_as<engine::AudioSource>();
        }
        // One frame lets the new components start. Whatever that records is dropped, so each test
        // begins with an empty event list.
        app.step_frames(1);
        backend.clear_events();
    }

    // Keeps just the events that start a sound, one_shot and play, and writes them as source path,
    // colon, clip, which is the form used in SoundCase::expect.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& e : backend.events()) {
            if (e.kind == engine::AudioEvent::Kind::one_shot || e.kind == engine::AudioEvent::Kind::play) {
                out.push_back(e.source + ":" + e.clip);
            }
        }
        return out;
    }
};

TEST_P(MonsterSounds, HitsAndBossDeaths) {
    const SoundCase& c = GetParam();
    battle.record.statusOn = c.status_on;
    EnemyMonster& m = spawn(c.id, {}, c.boss);
    // No frame is stepped before the check, so the hit and death sounds have to be started inside
    // dmg_event itself.
    m.dmg_event(c.damage, false, c.head_shot, 0, 0, 0);
    EXPECT_EQ(played(), c.expect);
}

// The beam animation's event plays the boss laser on the first effect channel.
TEST_F(MonsterSounds, BeamAnimationPlaysTheLaserOnChannelOne) {
    EnemyMonster& m = spawn(1005, {}, true);
    m.on_animation_event("play_laser_sound", {});
    EXPECT_EQ(played(), std::vector<std::string>{"SoundManager/au_fx:boss_laser_attack"});
}

// A boss warns as its charge readies (third channel), then dashes; a monster only dashes.
TEST_F(MonsterSounds, ABossWarnsOfItsChargeAndDashes) {
    // Both rounds share one scene, and the boss from the first is still there in the second.
    // Clearing the events at the top keeps its sounds out of the monster's list.
    for (const bool boss : {true, false}) {
        SCOPED_TRACE(boss ? "boss" : "monster");
        backend.clear_events();
        EnemyMonster& m = spawn(boss ? 1005 : 1, {}, boss);
        m.start_routine(m.charge_attack(0, 0.3f, 0.3f, 5, 10, 6));
        // Half a second is long enough for the charge to get ready and for the dash to begin, so a
        // boss has played both sounds by then, the warning first.
        app.step_seconds(0.5f);
        const std::vector<std::string> expect =
            boss ? std::vector<std::string>{"SoundManager/au_fx3:boss_warning",
                                            "SoundManager/au_fx:boss_dash_attack"}
                 : std::vector<std::string>{"SoundManager/au_fx:monster_dash_attack"};
        EXPECT_EQ(played(), expect);
    }
}

const std::string hit = "SoundManager/au_fx2:monster_hit_01";

// 25 and 26 sit on either side of the threshold. A head shot of 40 is above it and still plays
// nothing here, and a killing blow on a boss plays the hit first and then the death clip, on
// another channel.
INSTANTIATE_TEST_SUITE_P(
    Monster, MonsterSounds,
    ::testing::Values(
        SoundCase{"quiet_below_26", 1, false, 25, false, true, {}},
        SoundCase{"loud_from_26", 1, false, 26, false, true, {hit}},
        SoundCase{"loud_without_numbers", 1, false, 30, false, false, {hit}},
        SoundCase{"head_shot_is_silent", 1, false, 40, true, true, {}},
        SoundCase{"boss_death", 1005, true, 99999, false, true, {hit, "SoundManager/au_fx3:normal_boss_die"}},
        SoundCase{
            "last_boss_death", 1019, true, 99999, false, true, {hit, "SoundManager/au_fx3:last_boss_die"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemy_test
