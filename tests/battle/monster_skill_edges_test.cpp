// Monster skills around their edges on the shipped templates: death in the middle
// of a skill, stun and slow during a charge, a paused battle, chained charges,
// an empty bullet pool, summons and the field clear, and skill rows that break
// the rules.

#include <gtest/gtest.h>

#include <set>

#include "battle/battle_sim.hpp"
#include "combat/bullet_splash_e.hpp"
#include "combat/player1_movement.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/base/json.hpp"
#include "platform/base/log.hpp"
#include "skill_battle.hpp"

namespace chipstorm {
namespace {

class SkillEdges : public ::testing::Test, protected test::SkillBattle {
protected:
    // Steps single frames until m_done holds, at most m_seconds.
    template <class Fn>
    bool step_until(Fn&& m_done, float m_seconds = 12) {
        for (int f = 0; f < static_cast<int>(m_seconds * 60); ++f) {
            if (m_done()) return true;
            app.step_frames(1);
        }
        return m_done();
    }
    static void start_now(EnemyMonster& m) { m.skill_timers[0] = m.my_skills[0].interval; }
    static bool on(const ObjHandle& m_obj) { return m_obj && m_obj->active_self(); }
    template <class C>
    static bool on(const engine::Handle<C>& m_c) {
        return m_c && m_c->game_object().active_self();
    }
    // Through any defence.
    // A kill's experience may open a level-up offer; it is answered at once, as the clear waits on play.
    void kill(EnemyMonster& m) {
        m.dmg_event(m.current_hp + 1000, false, false, 0, 0, 0);
        while (pm().levelup_shown()) pm().levelup_select_event(0);
    }
    Player1Movement& robot_move() { return *pm().player1_obj->get_component<Player1Movement>(); }
};

struct DeathCase {
    const char* name;
    int type;
    engine::Vec3 robot;
};

class DeathMidSkill : public SkillEdges, public ::testing::WithParamInterface<DeathCase> {};

// Whatever the skill switched on goes off with the monster, and the robot is let go.
TEST_P(DeathMidSkill, SwitchesItsAreasOff) {
    const DeathCase& c = GetParam();
    EnemyMonster* m = place_with(c.type, c.robot);
    ASSERT_NE(m, nullptr);
    start_now(*m);
    ASSERT_TRUE(step_until([&] {
        return on(m->beam_bullet_splash) || on(m->etc2_tr) || on(m->target_pos_tr) ||
               on(m->shock_bullet_splash);
    })) << "the skill got under way";
    ObjHandle marker = m->target_pos_tr;
    kill(*m);
    app.step_seconds(1.0f);
    EXPECT_FALSE(on(m->beam_bullet_splash));
    EXPECT_FALSE(on(m->shock_bullet_splash));
    EXPECT_FALSE(on(m->etc2_tr));
    EXPECT_FALSE(on(marker)) << "a held target marker goes back to its pool";
    EXPECT_FALSE(robot_move().vacuum_tr) << "the robot is no longer pulled";
    EXPECT_FALSE(m->charge_flag);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DeathMidSkill,
                         ::testing::Values(DeathCase{"beam", skill_type::BEAM, {4, 0, 0}},
                                           DeathCase{"vacuum", skill_type::VACUUM, {3, 0, 0}},
                                           DeathCase{"charge_marked", skill_type::MARKED_CHARGE, {6, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a boss challenge the field is won only when the companions a dying summoner called are
// down too; the dead summoner calls no more.
TEST_F(SkillEdges, SummonsOnTheirWayCountTowardTheClear) {
    pm().boss_chalenge_flag = true;
    EnemyMonster* m = place_with(skill_type::SPAWN, {8, 0, 0});
    ASSERT_NE(m, nullptr);
    start_now(*m);
    ASSERT_TRUE(step_until([&] { return es().pending_summons > 0; }));
    const int calls = m->my_skills[0].value2;  // the dead summoner's object goes 2 s later
    kill(*m);
    EXPECT_FALSE(pm().clear_flag) << "companions are still on their way";
    // Counted as they come: the robot's gun takes some down.
    std::set<const EnemyMonster*> called;
    for (int f = 0; f < 60 * 4 && !pm().clear_flag; ++f) {
        app.step_frames(1);
        while (pm().levelup_shown()) pm().levelup_select_event(0);
        for (const auto& h : es().spawned_enemy)
            if (h) called.insert(h.get());  // a death's gap reads as none
    }
    EXPECT_EQ(static_cast<int>(called.size()), calls) << "a dead summoner calls no more";
    // A copy: each death takes its monster out of the list.
    const auto left = es().spawned_enemy;
    for (const auto& h : left) {
        if (!h) continue;  // a gap after the last monster is no monster left
        EXPECT_FALSE(pm().clear_flag);
        kill(*h);
    }
    EXPECT_TRUE(pm().clear_flag);
}

// A summon that never arrives (no such monster, or the battle left while it was on its way)
// stops counting, so it cannot hold back a later clear.
TEST_F(SkillEdges, SummonsThatNeverArriveStopCounting) {
    es().SpawnMonster(5000, {}, {});
    EXPECT_EQ(es().pending_summons, 1);
    app.step_frames(2);
    EXPECT_EQ(es().pending_summons, 0);
    es().SpawnMonster(0, {}, {});
    es().end_spawner();
    EXPECT_EQ(es().pending_summons, 0);
    app.step_frames(2);
    EXPECT_TRUE(es().spawned_enemy.empty());
}

// Spawning with three per spawn and two spawns calls six companions in two groups.
TEST_F(SkillEdges, SpawnCallsItsCompanionsInGroups) {
    EnemyMonster* m = place_with(skill_type::SPAWN, {8, 0, 0});
    ASSERT_NE(m, nullptr);
    const MonsterSkillInform& s = m->my_skills[0];
    start_now(*m);
    // Counted as they come: the robot's gun may take some down meanwhile.
    std::set<const EnemyMonster*> called;
    const auto count = [&] {
        for (const auto& h : es().spawned_enemy)
            if (h && h.get() != m) called.insert(h.get());
        return called.size();
    };
    ASSERT_TRUE(step_until([&] { return count() > 0; }));
    app.step_frames(2);
    EXPECT_EQ(static_cast<int>(count()), s.value2) << "the first group";
    ASSERT_TRUE(step_until([&] { return count() > 0 && !m->skill_ing; }));
    app.step_frames(2);
    EXPECT_EQ(static_cast<int>(count()), s.value2 * s.value3);
    for (const auto& h : es().spawned_enemy)
        if (h && h.get() != m) EXPECT_TRUE(h->spawned_flag);
}

// A hit does not stop a charge, a weapon's slow halves it and a weapon's stun holds it;
// the charge still ends on its clock and the monster chases again.
TEST_F(SkillEdges, StunAndSlowDuringACharge) {
    EnemyMonster* m = place_with(skill_type::CHARGE, {12, 0, 0});
    ASSERT_NE(m, nullptr);
    start_now(*m);
    ASSERT_TRUE(step_until([&] { return m->charge_flag && m->stun_timer <= 0; }));
    m->dmg_event(5, false, false, 0, 0, 0);
    EXPECT_LE(m->stun_timer, 0.0f) << "hits do not stun a charging monster";
    const auto moved = [&](float m_seconds) {
        const engine::Vec3 from = m->transform().position();
        app.step_seconds(m_seconds);
        return engine::distance(from.xy(), m->transform().position().xy());
    };
    const float fast = moved(0.1f);
    m->add_slow_time(5);
    const float slow = moved(0.1f);
    EXPECT_GT(fast, 0.5f);
    EXPECT_NEAR(slow, fast * 0.5f, fast * 0.2f);
    m->add_stun_time(0.3f);
    EXPECT_LT(moved(0.2f), 0.05f) << "a stun holds it";
    ASSERT_TRUE(step_until([&] { return !m->skill_ing && !m->charge_flag; }, 4));
    put_robot(m->transform().position() + engine::Vec3{6, 0, 0});
    app.step_seconds(0.8f);
    EXPECT_GT(m->movement.x, 0.9f) << "chasing the robot again";
}

// The jump puts the monster down beside the robot, and its next steps start from there.
TEST_F(SkillEdges, AJumpLandsBesideTheRobotAndStaysThere) {
    EnemyMonster* m = place_with(skill_type::JUMP, {12, 0, 0});
    ASSERT_NE(m, nullptr);
    m->move_speed = 0;  // only the jump moves it
    start_now(*m);
    const auto near_robot = [&] {
        return engine::distance(m->transform().position().xy(), robot_at().xy()) < 4;
    };
    ASSERT_TRUE(step_until(near_robot, 4)) << "it landed";
    for (int f = 0; f < 30; ++f) {
        app.step_frames(1);
        ASSERT_TRUE(near_robot()) << "frame " << f << " after the landing";
    }
}

// value3 = 2: a marked charge that reaches its marker runs twice more, each with its ready time.
TEST_F(SkillEdges, AMarkedChargeChainsWhileRepeatsRemain) {
    EnemyMonster* m = place_with(skill_type::MARKED_CHARGE, {8, 0, 0});
    ASSERT_NE(m, nullptr);
    m->my_skills[0].value3 = 2;
    start_now(*m);
    int charges = 0, readies = 0;
    bool was_charging = false, was_ready = false;
    for (int f = 0; f < 60 * 15 && !(charges > 0 && !m->skill_ing); ++f) {
        app.step_frames(1);
        const bool ready = m->my_anim->current_state_name() == "charge_ready";
        if (ready && !was_ready) ++readies;
        if (m->charge_flag && !was_charging) {
            ++charges;
            // Out of the way, so the charge reaches its marker instead of the robot.
            put_robot(robot_at() + engine::Vec3{0, 9, 0});
        }
        was_charging = m->charge_flag;
        was_ready = ready;
    }
    EXPECT_EQ(charges, 3);
    EXPECT_EQ(readies, 3);
    EXPECT_FALSE(m->skill_ing);
}

// A level-up pause (time scale 0) holds a volley: no shot lands, the monster stays; it
// goes on after the pause.
TEST_F(SkillEdges, APausedBattleHoldsAVolley) {
    EnemyMonster* m = place_with(skill_type::AIMED_VOLLEY, {4, 0, 0});
    ASSERT_NE(m, nullptr);
    start_now(*m);
    ASSERT_TRUE(step_until([&] { return tally(skill_type::AIMED_VOLLEY).used > 0; }));
    pm().set_pause(true);
    const engine::Vec3 at = m->transform().position();
    const float hp = pm().player1_current_hp();
    app.step_seconds(3.0f);
    EXPECT_EQ(pm().player1_current_hp(), hp);
    EXPECT_EQ(tally(skill_type::AIMED_VOLLEY).dmg, 0);
    EXPECT_LT(engine::distance(at.xy(), m->transform().position().xy()), 0.01f);
    pm().set_pause(false);
    ASSERT_TRUE(step_until([&] { return tally(skill_type::AIMED_VOLLEY).dmg > 0; }, 4));
}

// With the bullet pool spent and the throttle shut, a volley fires nothing but still ends.
TEST_F(SkillEdges, AVolleyAtThePoolsLimitFiresNothingAndEnds) {
    EnemyMonster* m = place_with(skill_type::AIMED_VOLLEY, {4, 0, 0});
    ASSERT_NE(m, nullptr);
    const int kind = m->my_skills[0].value1;
    engine::GameObject& pool = *pm().e_bullet_group_tr[kind];
    // Every bullet busy far away (the warm-up's own shots included).
    for (std::size_t i = 0; i < pool.child_count(); ++i) {
        engine::GameObject& b = pool.child(i);
        b.set_active(true);
        b.transform().set_position({500, 500, 0});
        if (auto* body = b.get_component<engine::Rigidbody2D>()) body->set_velocity({0, 0});
    }
    const std::size_t size = pool.child_count();
    start_now(*m);
    for (int f = 0; f < 60 * 3; ++f) {
        pm().spawn_e_bullet_cnt = 1000;
        app.step_frames(1);
    }
    EXPECT_EQ(pool.child_count(), size) << "no bullet was cloned past the throttle";
    EXPECT_EQ(tally(skill_type::AIMED_VOLLEY).used, 1);
    EXPECT_EQ(tally(skill_type::AIMED_VOLLEY).dmg, 0);
    EXPECT_TRUE(step_until([&] { return m->stun_timer <= 0 && !m->skill_ing; }, 3));
}

// A heal shows its glow at the mended monster.
TEST_F(SkillEdges, AHealShowsItsGlow) {
    EnemyMonster* m = place_with(skill_type::HEAL_SELF, {8, 0, 0});
    ASSERT_NE(m, nullptr);
    m->current_hp = m->max_hp / 2;
    const int hp = m->current_hp;
    start_now(*m);
    ASSERT_TRUE(step_until([&] { return m->current_hp > hp; }));
    engine::GameObject& glows = *pm().e_healing_effect_group_tr;
    ASSERT_GT(glows.child_count(), 0u);
    const engine::GameObject& glow = glows.child(0);
    EXPECT_TRUE(glow.active_self());
    EXPECT_LT(engine::distance(glow.transform().position().xy(), m->transform().position().xy()), 0.5f);
}

// A skill with interval 0 starts again every frame (one that neither stuns nor occupies).
TEST_F(SkillEdges, AnIntervalOfZeroStartsEveryFrame) {
    EnemyMonster* m = place_with(skill_type::INVINCIBLE, {8, 0, 0});
    ASSERT_NE(m, nullptr);
    m->my_skills[0].interval = 0;
    app.step_frames(5);
    EXPECT_EQ(tally(skill_type::INVINCIBLE).used, 5);
}

// Rows that break the rules are skipped, each with one line naming the monster and the row;
// the monster keeps its sound skills and still chases.
TEST_F(SkillEdges, BrokenSkillRowsAreSkippedWithOneLineEach) {
    auto& skills = dm.monsterSkillInformData.monster_skills;
    const int first = static_cast<int>(skills.size());
    MonsterSkillInform unknown{first, 7, 5, 10};
    MonsterSkillInform lost_summon{first + 1, skill_type::SPAWN, 5, 0, 5000, 1, 1};
    MonsterSkillInform empty_volley{first + 2, skill_type::AIMED_VOLLEY, 5, 10, 0, 0, 1, 0.2f, 5, 30};
    skills.insert(skills.end(), {unknown, lost_summon, empty_volley});
    MonsterInform row = dm.monsterInformData.monsters[0];
    row.skill_id1 = first;
    row.skill_id2 = first + 1;
    row.skill_id3 = first + 2;
    engine::LogCapture log;
    EnemyMonster* m = place(row, false, robot_at() - engine::Vec3{6, 0, 0}, -1);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->my_skills.empty());
    ASSERT_EQ(log.lines().size(), 3u);
    const std::string monster = "monster " + std::to_string(row.id) + " skips skill row ";
    EXPECT_TRUE(log.contains(monster + std::to_string(first) + ": unknown skill type 7"));
    EXPECT_TRUE(
        log.contains(monster + std::to_string(first + 1) + ": monster 5000 to spawn has no template"));
    EXPECT_TRUE(log.contains(monster + std::to_string(first + 2) + ": bullets per volley 0"));
    app.step_seconds(0.5f);
    EXPECT_GT(m->movement.x, 0.9f);
}

// A boss fight repeats exactly for a seed: the first chapter's boss uses its volleys.
TEST_F(SkillEdges, ABossFightRepeatsForItsSeed) {
    SimOptions options;
    options.chapter = 0;
    options.seed = 5;
    options.bot = true;
    options.prefabs = prefabs.get();
    const SimResult a = run_sim(options);
    const SimResult b = run_sim(options);
    const SkillTally::Entry& volley = a.skills.by_type[skill_type::AIMED_VOLLEY];
    EXPECT_GT(volley.used, 0) << "the boss came and used its skill";
    // The JSON line reports it by name.
    const engine::Json line = engine::Json::parse(a.to_json());
    EXPECT_EQ(line["skills"]["volley"]["used"].get<int>(), volley.used);
    EXPECT_EQ(line["skills"]["volley"]["dmg"].get<int>(), volley.dmg);
    EXPECT_EQ(a.state_hash, b.state_hash);
    EXPECT_EQ(a.to_json().substr(0, a.to_json().find("wall_seconds")),
              b.to_json().substr(0, b.to_json().find("wall_seconds")));
}

}  // namespace
}  // namespace chipstorm
