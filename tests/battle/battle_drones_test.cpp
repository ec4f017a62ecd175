// Drones and turrets on the game's own battle templates: every drone kind does its
// job from the loadout in the record, turrets shoot, spin, heal and go when their
// life ends, and the hard cases (a pause, the robot's death, a revival, bad rows).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "battle/battle_scenario.hpp"
#include "battle/chipset_loadout.hpp"
#include "battle/drone_loadout.hpp"
#include "combat/beam.hpp"
#include "combat/drone1.hpp"
#include "combat/drone_rules.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/turret1.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/base/log.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "template_battle.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;
namespace D = drone_rules;

class Drones : public test::TemplateBattle {
public:
    // The drones go into the record before the run, as the lobby's loadout does.
    void start(const std::string& m_drones, const std::string& m_chipsets = "DEFUALT_GUN:0") {
        std::string error;
        const auto drones = parse_drones(m_drones, error);
        ASSERT_TRUE(drones) << error;
        start_battle(m_chipsets, [&](PlayerData& m_player) { apply_drones(m_player, *drones); });
        robot().invincible_time = 1000;  // the monsters' contact must not end the run
    }
    engine::GameObject& drone_obj(int m_drone) {
        return pm().drone_ptr->child(static_cast<std::size_t>(m_drone));
    }
    Drone1& drone(int m_drone) { return *drone_obj(m_drone).get_component<Drone1>(); }
    std::int64_t by(const std::map<int, std::int64_t>& m_tally, int m_key) {
        const auto it = m_tally.find(m_key);
        return it == m_tally.end() ? 0 : it->second;
    }
    std::size_t active(const ObjHandle& m_parent) {
        std::size_t n = 0;
        for (std::size_t i = 0; m_parent && i < m_parent->child_count(); ++i)
            n += m_parent->child(i).active_self();
        return n;
    }

    // A tough basic monster standing still at the offset from the robot.
    // The beam drone skips monsters of 99999 HP and up.
    EnemyMonster* monster_at(engine::Vec3 m_offset, int m_hp = 90000) {
        return test::still_monster_at(app, *battle, dm, m_offset, m_hp);
    }
};

// One case per drone kind: its loadout, where its monster stands, how long it flies, its rule.
struct DroneCase {
    const char* name;
    const char* drones;
    int drone;
    engine::Vec3 offset;
    float seconds;
    std::function<void(Drones&, EnemyMonster&)> rule;
};

void hurts(Drones& m_t, EnemyMonster& m_m, int m_drone) {
    EXPECT_LT(m_m.current_hp, m_m.max_hp) << "the monster was not hurt";
    EXPECT_GT(m_t.by(m_t.pm().dealt_by_drone, m_drone), 0) << "no damage counted for drone " << m_drone;
    EXPECT_EQ(m_t.by(m_t.pm().dealt_by_type, T::DEFAULT_GUN), 0) << "the robot's own gun stays silent";
}

class EveryDrone : public Drones, public ::testing::WithParamInterface<DroneCase> {};

TEST_P(EveryDrone, DoesItsJobFromTheRecord) {
    const DroneCase& c = GetParam();
    start(c.drones);
    EnemyMonster* m = monster_at(c.offset);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(drone_obj(c.drone).active_self()) << "the set-up activates the placed drone";
    app.step_seconds(c.seconds);
    c.rule(*this, *m);
}

const DroneCase drone_cases[] = {
    {"gun_follows_and_shoots",
     "0:4:5",
     D::gun_drone,
     {5, 0, 0},
     3,
     [](Drones& t, EnemyMonster& m) {
         hurts(t, m, D::gun_drone);
         // It keeps to its follow point beside the robot.
         const engine::Vec3 point = t.robot().drone_place_trs[0]->transform().position();
         EXPECT_LT(engine::distance(t.drone_obj(D::gun_drone).transform().position().xy(), point.xy()), 0.5f);
         const auto& e = *t.drone(D::gun_drone).chipset_live_data;
         EXPECT_EQ(e.atk_dmg,
                   static_cast<int>(D::get_dmg_with_option_plus_drone(t.dm, t.dm.myPlayerData, 0)));
     }},
    {"ice_slows",
     "2:2:0",
     D::ice_drone,
     {4, 0, 0},
     3,
     [](Drones& t, EnemyMonster& m) {
         hurts(t, m, D::ice_drone);
         EXPECT_GT(m.slow_timer, 0) << "ice bullets slow";
     }},
    {"spread_fires_three",
     "5:1:0",
     D::spread_drone,
     {4, 0, 0},
     2.5f,
     [](Drones& t, EnemyMonster& m) {
         hurts(t, m, D::spread_drone);
         EXPECT_GE(t.pm().p_bullet_group_tr[0]->child_count(), 4u)
             << "three bullets a shot from the gun pool";
     }},
    {"blade_orbits",
     "4:2:0",
     D::blade_drone,
     {1.6f, 0, 0},
     3,
     [](Drones& t, EnemyMonster& m) {
         hurts(t, m, D::blade_drone);
         EXPECT_TRUE(t.robot().drone_circle_p->active_self());
     }},
    {"beam_takes_the_weakest",
     "7:3:0",
     D::beam_drone,
     {3, 0, 0},
     2,
     [](Drones& t, EnemyMonster& m) {
         hurts(t, m, D::beam_drone);
         EXPECT_EQ(t.drone(D::beam_drone).m_min_hp_Enemy.get(), &m);
         EXPECT_TRUE(t.drone(D::beam_drone).d_beam->game_object().active_self());
     }},
    {"weakens_the_target",
     "3:4:0",
     D::weaken_drone,
     {30, 30, 0},
     0.1f,
     [](Drones& t, EnemyMonster&) {
         EXPECT_FLOAT_EQ(t.robot().target_def_reduce,
                         t.dm.droneInformData.drones[3].grade_data[4].fvalue1 * 0.01f);
         EXPECT_FLOAT_EQ(t.pm().target_def_reduce(), t.robot().target_def_reduce) << "the monsters read it";
     }},
    {"medikits_below_grade_4",
     "1:3:5",
     D::medikit_drone,
     {30, 30, 0},
     9.5f,
     [](Drones& t, EnemyMonster&) {
         // Grade 3's timer 9 less half a second for plus 5.
         EXPECT_FLOAT_EQ(t.drone(D::medikit_drone).chipset_live_data->chipset_target_timer, 8.5f);
         EXPECT_EQ(t.active(t.pm().medikit_ptr), 1u);
         EXPECT_EQ(t.active(t.pm().medikit2_ptr), 0u);
     }},
    {"double_medikits_from_grade_4",
     "1:4:0",
     D::medikit_drone,
     {30, 30, 0},
     8.5f,
     [](Drones& t, EnemyMonster&) {
         EXPECT_EQ(t.active(t.pm().medikit_ptr), 0u);
         EXPECT_EQ(t.active(t.pm().medikit2_ptr), 1u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Templates, EveryDrone, ::testing::ValuesIn(drone_cases),
                         [](const ::testing::TestParamInfo<DroneCase>& m_info) {
                             return std::string(m_info.param.name);
                         });

// The turrets placed so far (one per placement, under the battle's turret parent).
std::vector<Turret1*> turrets(Drones& m_t) {
    std::vector<Turret1*> out;
    for (std::size_t i = 0; i < m_t.pm().turret_ptr->child_count(); ++i)
        if (auto* t = m_t.pm().turret_ptr->child(i).get_component<Turret1>();
            t && !t->game_object().destroy_pending())
            out.push_back(t);
    return out;
}

struct TurretCase {
    const char* chipsets;
    int type;
    engine::Vec3 offset;
    std::function<void(Drones&, EnemyMonster&, Turret1&)> rule;
};

class EveryTurret : public Drones, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(EveryTurret, WorksThroughItsLifeAndGoes) {
    const TurretCase& c = GetParam();
    start("", std::string("DEFUALT_GUN:0,") + c.chipsets);
    EnemyMonster* m = monster_at(c.offset);
    ASSERT_NE(m, nullptr);
    std::string error;
    const int chipset = parse_chipsets(c.chipsets, dm, error)->back().chipset;
    const ChipsetLiveData& e = robot().chipset_live_data[static_cast<std::size_t>(chipset)];
    ASSERT_GT(e.turret_life_time, 2.0f);
    app.step_seconds(e.chipset_target_timer + 0.05f);
    ASSERT_FALSE(turrets(*this).empty()) << "the chipset placed a turret";
    Turret1& turret = *turrets(*this).front();
    EXPECT_EQ(turret.chipset_live_data, &e) << "the turret shares the robot's entry";
    // Keep the robot from placing more, so this one's end can be seen.
    robot().chipset_timer[static_cast<std::size_t>(chipset)] = -1000;
    app.step_seconds(2);
    c.rule(*this, *m, turret);
    const engine::Handle<Turret1> placed = turret.handle_as<Turret1>();
    app.step_seconds(e.turret_life_time);
    EXPECT_FALSE(placed.get()) << "removed (DestroyMe) after its lifetime";
}

const TurretCase turret_cases[] = {
    {"TURRET_GUN:5",
     T::TURRET_RIFLE,
     {3, 1, 0},
     [](Drones& t, EnemyMonster& m, Turret1& turret) {
         EXPECT_LT(m.current_hp, m.max_hp);
         EXPECT_GT(t.by(t.pm().dealt_by_type, T::TURRET_RIFLE), 0);
         EXPECT_EQ(turret.m_nearestEnemy.get(), &m);
         EXPECT_LT(turret.hp_fill->fill_amount(), 1.0f) << "the life gauge runs down";
     }},
    {"TURRET_ROCKET:5",
     T::TURRET_ROCKET,
     {3, 1, 0},
     [](Drones& t, EnemyMonster& m, Turret1&) {
         EXPECT_LT(m.current_hp, m.max_hp);
         EXPECT_GT(t.by(t.pm().dealt_by_type, T::TURRET_ROCKET), 0);
     }},
    {"TURRET_ICE:5",
     T::TURRET_ICE,
     {3, 1, 0},
     [](Drones& t, EnemyMonster& m, Turret1&) {
         EXPECT_GT(t.by(t.pm().dealt_by_type, T::TURRET_ICE), 0);
         EXPECT_GT(m.slow_timer, 0);
     }},
    {"TURRET_BEAM:5:4",
     T::TURRET_BEAM,
     {2.2f, 0, 0},
     [](Drones& t, EnemyMonster&, Turret1& turret) {
         // Grades 2 and 4 add a beam each.
         EXPECT_EQ(turret.circle_bullet_cnt, 3);
         EXPECT_EQ(t.active(turret.bullet_circle_p), 3u);
         EXPECT_FALSE(turret.weapon_tr->active_self()) << "the gun is hidden";
         EXPECT_GT(t.by(t.pm().dealt_by_type, T::TURRET_BEAM), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Templates, EveryTurret, ::testing::ValuesIn(turret_cases),
                         [](const ::testing::TestParamInfo<TurretCase>& m_info) {
                             std::string name = m_info.param.chipsets;
                             std::replace(name.begin(), name.end(), ':', '_');
                             return name;
                         });

// The healing field heals the robot standing inside it, and only there.
TEST_F(Drones, HealingFieldHealsOnlyInside) {
    start("", "DEFUALT_GUN:0,TURRET_HEALING:5");
    const ChipsetLiveData& e = robot().chipset_live_data[CHIPSET_ID::TURRET_HEALING];
    app.step_seconds(e.chipset_target_timer + 0.05f);
    ASSERT_FALSE(turrets(*this).empty());
    robot().chipset_timer[CHIPSET_ID::TURRET_HEALING] = -1000;
    Player1Data& snap = *robot().p1_data;
    snap.current_hp = 10;
    app.step_seconds(2.5f);
    const float inside = snap.current_hp;
    EXPECT_GT(inside, 10) << "healed inside the field";
    EXPECT_GT(by(pm().healed_by_turret, T::TURRET_HEALING), 0);
    // Far outside the field: only the robot's own repair (none on a fresh record).
    pm().player1_obj->transform().set_position(robot_at() + engine::Vec3{12, 0, 0});
    engine::PhysicsWorld::of(app.scene()).sync_transforms();
    app.step_seconds(0.1f);
    const float left_at = snap.current_hp;
    app.step_seconds(2.5f);
    EXPECT_FLOAT_EQ(snap.current_hp, left_at + robot().repair_per_sec * 2);
}

// A turret with no monster in reach keeps its shot clock where it was.
TEST_F(Drones, TurretClockWaitsForAMonsterInReach) {
    start("", "DEFUALT_GUN:0,TURRET_GUN:5");
    app.step_seconds(robot().chipset_live_data[CHIPSET_ID::TURRET_GUN].chipset_target_timer + 0.05f);
    ASSERT_FALSE(turrets(*this).empty());
    Turret1& turret = *turrets(*this).front();
    monster_at({40, 0, 0});
    app.step_seconds(1);
    EXPECT_EQ(turret.chipset_timer, 0);
    EXPECT_NE(turret.m_nearestEnemy.get(), nullptr) << "it still turns to the nearest";
}

// A gun drone's target dies while its bullet flies: the bullet goes on, the drone picks another.
TEST_F(Drones, TargetDiesMidShot) {
    start("0:4:0", "DEFUALT_GUN:1");  // run level 1: this kill brings no level-up pause
    EnemyMonster* first = monster_at({6, 0, 0}, 1);
    EnemyMonster* second = monster_at({-6, 0, 0});
    ASSERT_TRUE(first && second);
    app.step_seconds(drone(D::gun_drone).chipset_live_data->chipset_target_timer + 0.02f);
    first->my_monster_inform.exp = 0;
    first->dmg_event(100, false, false, 0, 0, 0);  // dies before the drone's bullet lands
    const std::int64_t before = by(pm().dealt_by_drone, D::gun_drone);
    app.step_seconds(3);
    EXPECT_FALSE(pm().pause_flag);
    EXPECT_GT(by(pm().dealt_by_drone, D::gun_drone), before) << "the drone shot the next monster";
    EXPECT_EQ(drone(D::gun_drone).m_nearestEnemy.get(), second);
}

// A level-up pause (time scale 0) stops drones and turrets; the robot's death hides the drones
// and a revival brings them back.
TEST_F(Drones, PauseDeathAndRevival) {
    start("0:4:0,7:2:0,4:1:0", "DEFUALT_GUN:0,TURRET_GUN:5");
    EnemyMonster* m = monster_at({3, 0, 0});
    ASSERT_NE(m, nullptr);
    app.step_seconds(robot().chipset_live_data[CHIPSET_ID::TURRET_GUN].chipset_target_timer + 0.05f);
    ASSERT_FALSE(turrets(*this).empty());
    pm().set_pause(true);
    app.step_frames(5, 1.0f / 60);  // let hits already in flight land
    const int hp = m->current_hp;
    const float life = turrets(*this).front()->life_timer;
    const float clock = drone(D::gun_drone).drone_timer;
    app.step_frames(120, 1.0f / 60);
    EXPECT_EQ(m->current_hp, hp) << "nothing hurts while paused";
    EXPECT_EQ(turrets(*this).front()->life_timer, life);
    EXPECT_EQ(drone(D::gun_drone).drone_timer, clock);
    pm().set_pause(false);

    robot().invincible_time = 0;
    robot().dodge_rate = 0;
    robot().dmg_event(1000000, 0, false, 0);
    for (const int d : {D::gun_drone, D::beam_drone, D::blade_drone})
        EXPECT_FALSE(drone_obj(d).active_self()) << "drone " << d << " goes with the robot";
    app.step_seconds(2);
    // What the revival offer does once paid: the run goes on from its snapshot.
    Player1Data& snap = dm.myPlayerData.player1_data;
    snap.die_flag = false;
    snap.revive_flag = true;
    pm().initPlay(true, true, false);
    pm().play_flag = true;
    pm().set_pause(false);
    app.step_seconds(0.1f);
    for (const int d : {D::gun_drone, D::beam_drone, D::blade_drone})
        EXPECT_TRUE(drone_obj(d).active_self()) << "drone " << d << " flies again after the revival";
    EXPECT_TRUE(robot().drone_circle_p->active_self());
    EXPECT_EQ(drone(D::gun_drone).target_tr.get(), robot().drone_place_trs[0].get())
        << "it follows the new robot";
    app.step_seconds(0.5f);
    EXPECT_TRUE(turrets(*this).empty()) << "the old robot's turret went with it";
}

// Bad rows in the record: each such drone is left out with one line, the others fly.
TEST_F(Drones, BadLoadoutLeavesOutOnlyTheBadDrone) {
    engine::LogCapture log;
    start("44:0:0,0:9:0,7:2:30");
    std::string error;
    ASSERT_TRUE(parse_drones("0:1:0", error));
    EXPECT_FALSE(parse_drones("0:1", error)) << "the form is checked";
    for (const char* what : {"drone 44 is not in the drone table", "drone 0 grade 9 is outside 0..4",
                             "drone 7 plus level 30 is outside 0..23"}) {
        const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& l) {
            return l.text.find(what) != std::string::npos;
        });
        EXPECT_EQ(lines, 1) << what;
    }
    for (std::size_t d = 0; d < pm().drone_ptr->child_count(); ++d)
        EXPECT_FALSE(pm().drone_ptr->child(d).active_self());
    EnemyMonster* m = monster_at({4, 0, 0});
    app.step_seconds(2);
    EXPECT_TRUE(pm().play_flag) << "the run plays";
    (void)m;
}

// A good drone beside a bad one still flies.
TEST_F(Drones, GoodDroneBesideABadOne) {
    start("3:9:0,0:2:0");
    EXPECT_TRUE(drone_obj(D::gun_drone).active_self());
    EXPECT_FALSE(drone_obj(D::weaken_drone).active_self());
    EXPECT_EQ(robot().target_def_reduce, 0);
}

}  // namespace
}  // namespace chipstorm
