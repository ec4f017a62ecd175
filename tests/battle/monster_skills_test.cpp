// Every monster skill type on the shipped tables and templates: it starts on its
// clock, shows its telegraph before it acts, acts only where it reaches, and ends
// with the monster chasing the robot again.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "combat/player1_movement.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/core/game_object.hpp"
#include "skill_battle.hpp"

namespace chipstorm {
namespace {

// Runs one parameterised test over a table of skill cases and checks the life of a skill from its
// timer to its end. The fixture places a monster with the row's skill, winds its timer to just
// short of the interval, then steps the app frame by frame. On each frame it notes the first time
// the skill is counted as used, shows its sign and has its effect. Effect picks the probe in
// acted() and Sign the one in shows_sign(), so a new kind needs a branch there. Last comes a check
// that the monster moves towards the robot again.
enum class Effect { hurt, heal_self, heal_other, pull, summon, immune };
enum class Sign { state, etc, etc2, guard };

// Rows are filled by position, so the field order matters. A row with Sign::state must also give
// the animation name, because shows_sign() compares against it.
struct SkillCase {
    const char* name;
    int type;
    engine::Vec3 robot;  // the robot's place relative to the monster
    bool reaches;        // whether the skill acts on a robot standing there
    Effect effect;
    Sign sign;
    const char* state = nullptr;  // the telegraph animation, for Sign::state
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SkillCase; without it a failing row would print as raw bytes.
void PrintTo(const SkillCase& c, std::ostream* os) {
    *os << c.name;
}

// Sweep volleys fly at -77.7 degrees, then at +77.7.
const engine::Vec3 sweep_line{4 * 0.2130f, -4 * 0.9770f, 0};

// The first field becomes part of the test's name, so it must be unique and hold letters, digits
// and underscores only. Rows with reaches set to false pass by having no effect at all.
const SkillCase cases[] = {
    {"volley", skill_type::AIMED_VOLLEY, {4, 0, 0}, true, Effect::hurt, Sign::state, "shot_skill"},
    {"volley_right", skill_type::RIGHT_VOLLEY, {4, 0, 0}, true, Effect::hurt, Sign::state, "shot_skill"},
    {"volley_right_behind",
     skill_type::RIGHT_VOLLEY,
     {-4, 0, 0},
     false,
     Effect::hurt,
     Sign::state,
     "shot_skill"},
    {"volley_sweep", skill_type::SWEEP_VOLLEY, sweep_line, true, Effect::hurt, Sign::state, "shot_skill"},
    {"volley_sweep_aside",
     skill_type::SWEEP_VOLLEY,
     {-4, 0, 0},
     false,
     Effect::hurt,
     Sign::state,
     "shot_skill"},
    {"volley_wild", skill_type::WILD_VOLLEY, {4, 0, 0}, true, Effect::hurt, Sign::state, "shot_skill"},
    {"volley_muzzles", skill_type::MUZZLE_VOLLEY, {4, 0, 0}, true, Effect::hurt, Sign::state, "shot_skill"},
    {"charge_marked", skill_type::MARKED_CHARGE, {5, 0, 0}, true, Effect::hurt, Sign::state, "charge_ready"},
    {"charge", skill_type::CHARGE, {5, 0, 0}, true, Effect::hurt, Sign::state, "charge_ready"},
    {"beam", skill_type::BEAM, {4, 0, 0}, true, Effect::hurt, Sign::state, "shot_beam"},
    {"beam_turned_left", skill_type::BEAM, {-4, 0, 0}, true, Effect::hurt, Sign::state, "shot_beam"},
    {"beam_beside", skill_type::BEAM, {0, 4, 0}, false, Effect::hurt, Sign::state, "shot_beam"},
    {"bombs", skill_type::THROW, {5, 0, 0}, true, Effect::hurt, Sign::state, "throw"},
    {"spawn", skill_type::SPAWN, {8, 0, 0}, true, Effect::summon, Sign::state, "spawn_enemy"},
    {"jump", skill_type::JUMP, {6, 0, 0}, true, Effect::hurt, Sign::etc},
    {"heal_self", skill_type::HEAL_SELF, {8, 0, 0}, true, Effect::heal_self, Sign::state, "heal_skill"},
    {"heal_other", skill_type::HEAL_OTHER, {8, 0, 0}, true, Effect::heal_other, Sign::state, "heal_skill"},
    {"vacuum", skill_type::VACUUM, {3, 0, 0}, true, Effect::pull, Sign::etc2},
    {"vacuum_far", skill_type::VACUUM, {14, 0, 0}, false, Effect::pull, Sign::etc2},
    {"invincible", skill_type::INVINCIBLE, {8, 0, 0}, true, Effect::immune, Sign::guard},
};

class MonsterSkill : public ::testing::TestWithParam<SkillCase>, protected test::SkillBattle {
protected:
    EnemyMonster* m = nullptr;
    // Set for the heal_other row alone and null in the others, so only that branch of acted() may
    // follow it.
    EnemyMonster* neighbour = nullptr;
    int crowd_start = 0;
    int last_hp = 0, last_neighbour_hp = 0;

    bool shows_sign(const SkillCase& c) const {
        switch (c.sign) {
            case Sign::state:
                return m->my_anim && m->my_anim->current_state_name() == c.state;
            case Sign::etc:
                return m->etc_tr && m->etc_tr->active_self();
            case Sign::etc2:
                return m->etc2_tr && m->etc2_tr->active_self();
            case Sign::guard:
                return m->invincible_effect_obj && m->invincible_effect_obj->active_self();
        }
        return false;
    }
    // Not const, since a probe can change things: the heal branches store the hp they saw, and the
    // immune branch really hits the monster.
    bool acted(const SkillCase& c) {
        switch (c.effect) {
            case Effect::hurt:
                return tally(c.type).dmg > 0;
            case Effect::heal_self:
                // exchange hands back the hp of the previous poll and stores the present one, so
                // this spots a rise between two frames. Stored 50 and now 60 gives 50 < 60, true;
                // a loss gives false and lowers the mark.
                return std::exchange(last_hp, m->current_hp) < m->current_hp;
            case Effect::heal_other:
                return std::exchange(last_neighbour_hp, neighbour->current_hp) < neighbour->current_hp;
            case Effect::pull: {
                auto* move = pm().player1_obj->get_component<Player1Movement>();
                // The null test comes first, as two empty handles would otherwise compare equal
                // and count as a pull.
                return move->vacuum_tr && move->vacuum_tr.get() == m->etc2_tr.get();
            }
            case Effect::summon:
                return static_cast<int>(es().spawned_enemy.size()) > crowd_start;
            case Effect::immune:
                return m->dmg_event(10, false, false, 0, 0, 0) == 0;
        }
        return false;
    }
    // Also true before the skill begins, which is why the loop below asks for start_at as well.
    bool free() const { return !m->skill_ing && !m->charge_flag && m->stun_timer <= 0 && !m->target_pos_tr; }
};

TEST_P(MonsterSkill, StartsOnItsClockWarnsActsWhereItReachesAndEnds) {
    const SkillCase& c = GetParam();
    m = place_with(c.type, c.robot);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->my_skills.size(), 1u) << "the shipped row's skill is kept";
    if (c.effect == Effect::heal_self) m->current_hp = m->max_hp / 2;
    if (c.effect == Effect::heal_other) {
        neighbour = place_with(skill_type::HEAL_OTHER, c.robot - engine::Vec3{1.5f, 0, 0});
        // Skills and timers are emptied together, leaving the neighbour nothing of its own to
        // cast, so a rise in its hp is put down to the tested monster.
        neighbour->my_skills.clear();
        neighbour->skill_timers.clear();
        neighbour->current_hp = neighbour->max_hp / 2;
    }
    last_hp = m->current_hp;
    if (neighbour) last_neighbour_hp = neighbour->current_hp;
    crowd_start = static_cast<int>(es().spawned_enemy.size());
    const float interval = m->my_skills[0].interval;
    // Leaves 0.5 s on the clock. The 0.3 s step below uses part of it, so the skill must still be
    // unused, and the loop then sees it start.
    m->skill_timers[0] = interval - 0.5f;

    app.step_seconds(0.3f);
    EXPECT_EQ(tally(c.type).used, 0) << "not before its interval";
    int sign_at = -1, act_at = -1, start_at = -1;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        app.step_frames(1);
        if (start_at < 0 && tally(c.type).used > 0) start_at = frame;
        if (sign_at < 0 && shows_sign(c)) sign_at = frame;
        // Checking act_at first stops the polling after the first success, so no further test hits
        // or hp updates follow.
        if (act_at < 0 && acted(c)) act_at = frame;
        // Done once it acted, or (out of its reach) a few seconds after it began.
        if (start_at >= 0 && free() && (c.reaches ? act_at >= 0 : frame > start_at + 60 * 4)) break;
    }
    EXPECT_EQ(tally(c.type).used, 1) << "started once on its clock";
    // Has to stop the test: a sign_at left at -1 would pass the comparison with act_at below.
    ASSERT_GE(sign_at, 0) << "its telegraph showed";
    if (c.reaches) {
        ASSERT_GE(act_at, 0) << "it reached the robot";
        EXPECT_LE(sign_at, act_at) << "the telegraph comes first";
        // Damage must come at least a frame after the sign. Other effects may share its frame; for
        // the pull, the sign and the source are the same etc2_tr.
        if (c.effect == Effect::hurt) EXPECT_LT(sign_at, act_at);
    } else {
        EXPECT_LT(act_at, 0) << "it must not reach a robot out of its area";
    }

    for (int f = 0; f < 60 * 8 && !free(); ++f) app.step_frames(1);
    ASSERT_TRUE(free()) << "the skill ended";
    if (c.effect == Effect::immune) app.step_seconds(m->invincible_time + 0.1f);
    put_robot(m->transform().position() + engine::Vec3{6, 0, 0});
    app.step_seconds(0.2f);
    const engine::Vec2 to_robot = (robot_at().xy() - m->transform().position().xy()).normalized();
    // Dot product with the unit direction to the robot: for a movement of length 1, above 0.9
    // means within about 26 degrees. A monster standing still gives 0 and fails.
    EXPECT_GT(m->movement.x * to_robot.x + m->movement.y * to_robot.y, 0.9f) << "it chases the robot again";
    EXPECT_FALSE(m->etc2_tr && m->etc2_tr->active_self()) << "no area is left on";
}

INSTANTIATE_TEST_SUITE_P(Shipped, MonsterSkill, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm
