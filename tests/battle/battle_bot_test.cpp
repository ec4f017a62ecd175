// The bot's moves on the field: what it walks over to, what it leaves, and the
// policy file that weighs it.

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "battle/battle_bot.hpp"
#include "battle/play_manager.hpp"
#include "battle/sim_bot_policy.hpp"
#include "battle_test_util.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "platform/core/input.hpp"

namespace chipstorm {
namespace {

enum class Drop { ruby, ruby2, medikit, box, event_obj };

// One situation on the field and whether the bot is expected to collect the drop. The guard count
// and the robot's health are the conditions that can change its decision.
struct FieldCase {
    const char* name;
    Drop drop;
    bool hurt;   // the robot at a third of its hit points
    int guards;  // monsters standing at the drop
    bool taken;
};

// Combines the parameter table with the battle fixture, so each case starts its own run. The
// helpers place a drop, surround it with monsters and steer the robot through the bot.
class BotField : public ::testing::TestWithParam<FieldCase>, public test::BattleFixture {
protected:
    void SetUp() override {
        start_run(1);                         // chapter 1 opens with empty waves
        dm.myPlayerData.bernard_version = 0;  // no ruby pull: only walking there picks one up
    }

    // The drop, 6.5 units from the robot: beyond the pick-up's touch and the ruby pull.
    engine::GameObject* spawn(Drop m_drop, engine::Vec3 m_at) {
        // The pool also holds inactive children, so this walks back from the end to the last
        // active one. Testing i before lowering it lets the unsigned index stop at zero.
        const auto last_active = [&](const ObjHandle& m_pool) -> engine::GameObject* {
            for (std::size_t i = m_pool->child_count(); i-- > 0;)
                if (m_pool->child(i).active_self()) return &m_pool->child(i);
            return nullptr;
        };
        switch (m_drop) {
            case Drop::ruby:
                pm().spawn_ruby_obj(m_at);
                return last_active(pm().ruby_ptr);
            case Drop::ruby2:
                pm().spawn_ruby2_obj(m_at);
                return last_active(pm().ruby2_ptr);
            case Drop::medikit: {
                // The medikit is requested without a position, so it is moved to the spot by hand.
                ObjHandle medikit = pm().get_medi_obj(0);
                medikit->transform().set_position(m_at);
                return medikit.get();
            }
            case Drop::box:
                pm().spawn_box(m_at);
                // The new box is read as the last child of its parent.
                return &pm().box_ptr->child(pm().box_ptr->child_count() - 1);
            case Drop::event_obj:
                // This spawn takes no position, so the object is moved to the requested spot
                // afterwards.
                pm().spawn_field_obj();
                pm().box_ptr->child(pm().box_ptr->child_count() - 1).transform().set_position(m_at);
                return &pm().box_ptr->child(pm().box_ptr->child_count() - 1);
        }
        return nullptr;
    }

    // Places up to three monsters at distinct points 0.7 units from the drop: the first to the
    // right, the second above, the third below. A fourth would land on the second one's spot.
    void guard(engine::Vec3 m_at, int m_count) {
        for (int k = 0; k < m_count; ++k) {
            auto pos = app.scene().create_object("guard_at").handle();
            const float side = k == 2 ? -0.7f : 0.7f;
            pos->transform().set_position(m_at + engine::Vec3{k == 0 ? 0.7f : 0.0f, k == 0 ? 0.0f : side, 0});
            es().SpawnMonster(0, pos, {});
        }
        app.step_frames(2);
        // The count must match exactly, so the field has to be free of other monsters when this
        // runs.
        ASSERT_EQ(es().spawned_enemy.size(), static_cast<std::size_t>(m_count));
        // Standing still keeps the guards at the drop; otherwise they could move off and leave it
        // unguarded.
        for (auto& monster : es().spawned_enemy) monster->move_speed = 0;
    }

    // A drop counts as collected when it is switched off or when it has been moved under the
    // parent for opened boxes, where it may still be active.
    bool gone(const engine::GameObject& m_obj) const {
        return !m_obj.active_self() || m_obj.parent() == battle->play_manager().box_opened_ptr.get();
    }

    // The bot steers for up to m_seconds, until m_done.
    void drive(BattleBot& m_bot, float m_seconds, const std::function<bool()>& m_done) {
        // Time is counted in steps of 1/60 second, so 4 seconds are at most 240 frames. The
        // condition is tested before each step, which ends the drive as soon as the drop is gone.
        for (int f = 0; f < static_cast<int>(m_seconds * 60) && !m_done(); ++f) {
            // The stick is centred while the game is paused, and the bot is not asked for a
            // direction then.
            app.input().set_stick(pm().pause_flag ? engine::Vec2{} : m_bot.stick(pm()));
            app.step_frames(1, 1.0f / 60);
        }
    }
};

TEST_P(BotField, WalksOverToWhatIsWorthItAndLeavesTheRest) {
    const FieldCase c = GetParam();
    const engine::Vec3 robot = pm().player1_obj->transform().position();
    // The offset forms a right triangle with sides 5.2 and 3.9, so the drop lies exactly 6.5 units
    // away.
    const engine::Vec3 at = robot + engine::Vec3{5.2f, 3.9f, 0};
    if (c.guards > 0) guard(at, c.guards);
    pm()._player1->repair_per_sec = 0;  // the fixture's robot would be whole again within a second
    if (c.hurt) snapshot().current_hp = pm()._player1->max_hp / 3;
    // Read after the health has been lowered, so the medikit check compares against the hurt
    // value.
    const float hp_before = snapshot().current_hp;
    engine::GameObject* drop = spawn(c.drop, at);
    ASSERT_NE(drop, nullptr);
    // One frame passes without steering to show that the drop is not collected from where the
    // robot stands. A later pick-up must then come from the drive.
    app.step_frames(1);
    ASSERT_FALSE(gone(*drop));

    BattleBot bot;
    drive(bot, 4.0f, [&] { return gone(*drop); });
    // For a drop that should be left, the drive runs its full 4 seconds before this check.
    EXPECT_EQ(gone(*drop), c.taken);
    // The reward checks confirm that the drop took effect and did not merely disappear: 1 for the
    // small ruby, 5 for the large one, more health, or the matching offer on screen.
    if (c.taken && c.drop == Drop::ruby) EXPECT_EQ(snapshot().got_ruby, 1);
    if (c.taken && c.drop == Drop::ruby2) EXPECT_EQ(snapshot().got_ruby, 5);
    if (c.taken && c.drop == Drop::medikit) EXPECT_GT(snapshot().current_hp, hp_before);
    if (c.taken && c.drop == Drop::box) EXPECT_TRUE(pm().artifact_offer_shown());
    if (c.taken && c.drop == Drop::event_obj) EXPECT_TRUE(pm().event_shown());
    // Having no target shows that the bot chose to leave the drop, rather than running out of time
    // on the way.
    if (!c.taken) EXPECT_EQ(bot.target(), nullptr);
}

// Several rows differ in a single condition. A medikit is worth the walk only when the robot is
// hurt, one guard is enough to give up a ruby but not a box, and three guards protect the box too.
INSTANTIATE_TEST_SUITE_P(Cases, BotField,
                         ::testing::Values(FieldCase{"ruby", Drop::ruby, false, 0, true},
                                           FieldCase{"large_ruby", Drop::ruby2, false, 0, true},
                                           FieldCase{"medikit_when_hurt", Drop::medikit, true, 0, true},
                                           FieldCase{"medikit_left_when_healthy", Drop::medikit, false, 0,
                                                     false},
                                           FieldCase{"box", Drop::box, false, 0, true},
                                           FieldCase{"field_event", Drop::event_obj, false, 0, true},
                                           FieldCase{"guarded_ruby_left", Drop::ruby, false, 1, false},
                                           FieldCase{"box_with_one_guard", Drop::box, false, 1, true},
                                           FieldCase{"guarded_box_left", Drop::box, false, 3, false}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(BotField, WithNothingWorthTheDetourItKitesAsBefore) {
    BattleBot bot;
    // With the worth table emptied, a box only 3 units away and without guards must still be
    // ignored, so the decision rests on the policy and not on distance.
    bot.policy.worth.clear();
    const engine::Vec3 robot = pm().player1_obj->transform().position();
    engine::GameObject* drop = spawn(Drop::box, robot + engine::Vec3{3, 0, 0});
    drive(bot, 2.0f, [&] { return gone(*drop); });
    EXPECT_FALSE(gone(*drop));
    EXPECT_EQ(bot.target(), nullptr);
}

TEST(BotPolicyFile, TheShippedFileReadsWithoutError) {
    const auto text = engine::Resources(engine::Resources::default_root()).load_text("sim/bot_policy.json");
    // Stops the test when the file cannot be loaded, because the text is dereferenced next.
    ASSERT_TRUE(text);
    const SimBotPolicy p = SimBotPolicy::parse(*text, "sim/bot_policy.json");
    EXPECT_FALSE(p.levelup_priority.empty());
    EXPECT_GT(p.steer.worth_of_tag("box"), 0);
}

// A faulty policy text together with the fragment its error message must contain.
struct BadPolicy {
    const char* name;
    const char* text;
    const char* key;  // the message names it
};

class BotPolicyErrors : public ::testing::TestWithParam<BadPolicy> {};

// A bad policy must be refused with a runtime_error that starts with the file name and also names
// the offending key, so that someone editing the file can find the mistake.
TEST_P(BotPolicyErrors, NameTheFileAndTheKey) {
    const BadPolicy c = GetParam();
    try {
        (void)SimBotPolicy::parse(c.text, "sim/bot_policy.json");
        // Reached only when parsing returned normally, which means the faulty text was accepted.
        FAIL() << "accepted " << c.text;
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the file name.
        EXPECT_EQ(what.rfind("sim/bot_policy.json: ", 0), 0u) << what;
        EXPECT_NE(what.find(c.key), std::string::npos) << what;
    }
}

// Nested keys are reported as a dotted path and list entries by zero-based position, so the 1.5 in
// [0, 1.5] is levelup_priority[1]. Unknown keys must be refused as well, or a misspelt setting
// would go unnoticed. Text that is not valid JSON has no key to name, so there the message only
// has to mention parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotPolicyErrors,
    ::testing::Values(
        BadPolicy{"not_json", "{\"steer\": ", "parse"},
        BadPolicy{"text_for_a_number", R"({"steer": {"flee_radius": "far"}})", "steer.flee_radius"},
        BadPolicy{"negative_radius", R"({"steer": {"look_radius": -1}})", "steer.look_radius"},
        BadPolicy{"fraction_above_one", R"({"steer": {"hurt_below": 1.5}})", "steer.hurt_below"},
        BadPolicy{"negative_worth", R"({"steer": {"worth": {"box": -2}}})", "steer.worth.box"},
        BadPolicy{"misspelt_knob", R"({"steer": {"danger_radus": 2}})", "steer.danger_radus"},
        BadPolicy{"unknown_top_key", R"({"levelup_prority": [0]})", "levelup_prority"},
        BadPolicy{"fraction_in_priority", R"({"levelup_priority": [0, 1.5]})", "levelup_priority[1]"},
        BadPolicy{"event_key_not_a_number", R"({"event_choices": {"two": 1}})", "event_choices.two"},
        BadPolicy{"event_choice_negative", R"({"event_choices": {"2": -1}})", "event_choices.2"},
        BadPolicy{"steer_not_an_object", R"({"steer": [1]})", "steer"}),
    [](const auto& m_info) { return std::string(m_info.param.name); });

}  // namespace
}  // namespace chipstorm
