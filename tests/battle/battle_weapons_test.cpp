// Every chipset weapon on the game's own battle templates: it fires on its timer,
// its projectile or area reaches a monster and hurts it, and its own rule holds.

#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "battle/battle_scenario.hpp"
#include "battle/battle_weapons.hpp"
#include "battle/chipset_loadout.hpp"
#include "combat/beam.hpp"
#include "combat/bullet.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/turret1.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/base/log.hpp"
#include "platform/base_temp_dir.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "template_battle.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

class Weapons : public test::TemplateBattle {
public:
    void start(const std::string& m_chipsets) { start_battle(m_chipsets); }
    std::int64_t dealt(int m_type) {
        const auto it = pm().dealt_by_type.find(m_type);
        return it == pm().dealt_by_type.end() ? 0 : it->second;
    }

    // A tough basic monster standing at the offset from the robot.
    EnemyMonster* monster_at(engine::Vec3 m_offset) {
        return test::still_monster_at(app, *battle, dm, m_offset, 1000000);
    }
};

// One case per weapon: its loadout, where its monster stands, how long it fires, and its own rule.
struct WeaponCase {
    const char* chipsets;
    int type;  // whose damage is counted
    engine::Vec3 offset;
    float seconds;  // after its first cool-down
    std::function<void(Weapons&, EnemyMonster&)> rule;
};

class EveryWeapon : public Weapons, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(EveryWeapon, FiresOnItsTimerAndHurtsAMonster) {
    const WeaponCase& c = GetParam();
    start(std::string("DEFUALT_GUN:0,") + c.chipsets);
    EnemyMonster* m = monster_at(c.offset);
    ASSERT_NE(m, nullptr);
    const int hp_before = m->current_hp;
    std::string error;
    const auto picks = parse_chipsets(c.chipsets, dm, error);
    ASSERT_TRUE(picks && !picks->empty()) << error;
    const int chipset = picks->back().chipset;
    app.step_seconds(robot().chipset_live_data[static_cast<std::size_t>(chipset)].chipset_target_timer +
                     c.seconds);
    EXPECT_LT(m->current_hp, hp_before) << "the monster was not hurt";
    EXPECT_GT(dealt(c.type), 0) << "no damage counted for type " << c.type;
    if (c.type != T::DEFAULT_GUN) EXPECT_EQ(dealt(T::DEFAULT_GUN), 0) << "only the placed chipset fires";
    if (c.rule) c.rule(*this, *m);
}

std::size_t active_children(const ObjHandle& m_pool) {
    std::size_t n = 0;
    for (std::size_t i = 0; m_pool && i < m_pool->child_count(); ++i)
        n += m_pool->child(i).active_self() ? 1 : 0;
    return n;
}

const WeaponCase weapon_cases[] = {
    {"DEFUALT_GUN:5", T::DEFAULT_GUN, {5, 0, 0}, 0.5f, nullptr},
    {"RIFLE_GUN:5", T::RIFLE_GUN, {5, 0, 0}, 0.5f, nullptr},
    {"SNIPER_RIFLE:5",
     T::SNIPER,
     {6, 0, 0},
     2,
     [](Weapons& w, EnemyMonster&) {
         // Trails come from their pool and go back to it.
         EXPECT_GE(w.pm().weapons.sniper_trail_group->child_count(), 2u);
     }},
    {"SHOT_GUN:5", T::SHOT_GUN, {2.5f, 0, 0}, 2, nullptr},
    {"MULTISHOT_GUN:5",
     T::MULTISHOT,
     {5, 0, 0},
     2,
     [](Weapons& w, EnemyMonster&) {
         // A volley of multishot_cnt bullets from one pool, reused after.
         const int cnt = w.robot().chipset_live_data[CHIPSET_ID::MULTISHOT_GUN].multishot_cnt;
         EXPECT_GE(cnt, 2);
         EXPECT_LE(w.pm().p_bullet_group_tr[CHIPSET_ID::MULTISHOT_GUN]->child_count(),
                   static_cast<std::size_t>(3 * cnt + 1));
     }},
    {"PLASMA_FIELD:5",
     T::PLASMA_FIELD,
     {0.8f, 0, 0},
     3.5f,
     [](Weapons& w, EnemyMonster&) {
         // A monster that stays in the field is hit once a second, not once.
         const int one_hit = w.robot().chipset_live_data[CHIPSET_ID::PLASMA_FIELD].atk_dmg;
         EXPECT_GT(w.dealt(T::PLASMA_FIELD), static_cast<std::int64_t>(one_hit));
     }},
    {"LAZER_GUN:5",
     T::LAZER_BEAM,
     {4, 0, 0},
     2,
     [](Weapons& w, EnemyMonster&) {
         Beam& beam = *w.robot().beams[0].get();
         EXPECT_TRUE(beam.game_object().active_self()) << "the beam is on while a target is in reach";
         EXPECT_GT(beam.atk_focus_cnt, 3) << "it keeps focusing the same monster";
     }},
    {"FLAME_THROWER:5",
     T::FLAME_THROWER,
     {1.2f, 0, 0},
     2,
     [](Weapons& w, EnemyMonster& m) {
         // Burning only: the damage comes from the burn's ticks.
         EXPECT_EQ(m.fire_dmg, w.robot().chipset_live_data[CHIPSET_ID::FLAME_THROWER].atk_dmg);
     }},
    {"SONIC_BOOM:5", T::SONIC_BOOM, {0.8f, 0, 0}, 3, nullptr},
    {"ROCKET_PUNCH:5", T::ROCKET_PUNCH, {4, 1.5f, 0}, 2, nullptr},
    {"ICE_PUNCH:5",
     T::ICE_PUNCH,
     {4, 0, 0},
     3,
     [](Weapons&, EnemyMonster& m) { EXPECT_GT(m.slow_timer, 0) << "ice slows"; }},
    {"SPIKY_DISK:5:4",
     T::SPKIY_DISK,
     {2.2f, 0, 0},
     4,
     [](Weapons& w, EnemyMonster&) {
         const ObjHandle& disks = w.robot().bullet_circle_p;
         EXPECT_EQ(active_children(disks), static_cast<std::size_t>(w.robot().circle_bullet_cnt));
         EXPECT_GE(w.robot().circle_bullet_cnt, 2) << "every ADD_CIRCLE grade adds a disk";
     }},
    {"HIGHTECH_MINE:5", T::HIGHTECH_MINE, {0.3f, -0.8f, 0}, 0.5f, nullptr},
    {"BLACK_HOLE_MINE:5", T::BLACK_HOLE_MINE, {0.3f, -0.8f, 0}, 0.5f, nullptr},
    {"POISON_GAS_MINE:5",
     T::POISON_GAS_MINE,
     {0.3f, -0.8f, 0},
     1.5f,
     [](Weapons& w, EnemyMonster&) {
         // The cloud hurts on its own, a second after the blast.
         const int blast = w.robot().chipset_live_data[CHIPSET_ID::POISON_GAS_MINE].splash_dmg;
         EXPECT_GT(w.dealt(T::POISON_GAS_MINE), static_cast<std::int64_t>(blast));
     }},
};

INSTANTIATE_TEST_SUITE_P(Templates, EveryWeapon, ::testing::ValuesIn(weapon_cases),
                         [](const ::testing::TestParamInfo<WeaponCase>& m_info) {
                             std::string name = m_info.param.chipsets;
                             std::replace(name.begin(), name.end(), ':', '_');
                             return name;
                         });

// Tesla: each discharge hits at most tesla_cnt monsters in reach, and plays its sound only
// when it used them all.
TEST_F(Weapons, TeslaChainsUpToItsCount) {
    start("TESLA_COIL:5,DEFUALT_GUN:0");
    const int cnt = robot().chipset_live_data[CHIPSET_ID::TESLA_COIL].tesla_cnt;
    ASSERT_GE(cnt, 2);
    std::vector<EnemyMonster*> crowd;
    for (int k = 0; k < cnt + 2; ++k)
        crowd.push_back(monster_at({2.0f + 0.3f * static_cast<float>(k), 1.5f, 0}));
    app.step_seconds(robot().chipset_live_data[CHIPSET_ID::TESLA_COIL].chipset_target_timer + 0.05f);
    const int hurt = static_cast<int>(std::count_if(
        crowd.begin(), crowd.end(), [](EnemyMonster* m) { return m && m->current_hp < m->max_hp; }));
    EXPECT_EQ(hurt, cnt);
}

// A single disk sweeps the ring where a kiting robot keeps its nearest monsters (it backs off
// from those within 4.5), and it hits a monster there on every turn.
TEST_F(Weapons, OneDiskHitsAMonsterAtKitingDistanceEveryTurn) {
    start("SPIKY_DISK:1,DEFUALT_GUN:0");
    ASSERT_EQ(robot().circle_bullet_cnt, 1);
    EnemyMonster* far = monster_at({3.2f, 0, 0});
    ASSERT_NE(far, nullptr);
    const float turn_seconds = 360.0f / (150.0f / robot().circle_bullet_speed);
    app.step_seconds(3 * turn_seconds + 0.05f);
    const int per_hit = robot().chipset_live_data[CHIPSET_ID::SPIKY_DISK].atk_dmg;
    ASSERT_GT(per_hit, 0);
    EXPECT_GE(dealt(T::SPKIY_DISK), 3 * static_cast<std::int64_t>(per_hit)) << "one hit per turn";
}

// A black hole draws the monsters inside toward its middle; bosses never.
TEST_F(Weapons, BlackHolePullsMonstersIn) {
    start("BLACK_HOLE_MINE:5,DEFUALT_GUN:0");
    EnemyMonster* near = monster_at({0.3f, -0.8f, 0});
    EnemyMonster* outer = monster_at({1.8f, -0.8f, 0});
    ASSERT_TRUE(near && outer);
    const float start_x = outer->transform().position().x;
    app.step_seconds(robot().chipset_live_data[CHIPSET_ID::BLACK_HOLE_MINE].chipset_target_timer + 2.0f);
    EXPECT_LT(outer->transform().position().x, start_x - 0.1f) << "drawn toward the hole";
}

// The shield makes the robot invincible for its time: a hit reads as a miss.
TEST_F(Weapons, ShieldBlocksHits) {
    start("SHILED:5,DEFUALT_GUN:0");
    const ChipsetLiveData& e = robot().chipset_live_data[CHIPSET_ID::SHILED];
    app.step_seconds(e.chipset_target_timer + 0.05f);
    EXPECT_GT(robot().invincible_time, 0);
    const float hp = dm.myPlayerData.player1_data.current_hp;
    EXPECT_EQ(robot().dmg_event(50, 0, false, 0), 0);
    EXPECT_EQ(dm.myPlayerData.player1_data.current_hp, hp);
    ASSERT_FALSE(pm().weapons.turret_progress_images.empty());
    EXPECT_TRUE(pm().weapons.turret_progress_images[8]->parent()->active_self())
        << "the shield's gauge shows";
}

// Turret and mine chipsets place without a target; a turret is taken away when its lifetime
// and closing animation end. The healing turret's field heals the robot standing in it.
TEST_F(Weapons, TurretsArePlacedFromTheirTemplates) {
    start("TURRET_HEALING:5,DEFUALT_GUN:0");
    const ChipsetLiveData& e = robot().chipset_live_data[CHIPSET_ID::TURRET_HEALING];
    app.step_seconds(e.chipset_target_timer + 0.1f);
    ASSERT_EQ(pm().turret_ptr->child_count(), 1u);
    EXPECT_FALSE(robot().belong_healing_fields.empty()) << "the robot stands in the field";
    app.step_seconds(e.turret_life_time + Turret1::close_time + 0.1f);
    EXPECT_LE(pm().turret_ptr->child_count(), 1u) << "an old turret went away";
}

// A multi-shot of three fans out at 0, -19.25 and +38.5 degrees from the target's direction.
TEST_F(Weapons, MultishotFansItsBullets) {
    start("DEFUALT_GUN:0,MULTISHOT_GUN:5");
    ASSERT_NE(monster_at({5, 2, 0}), nullptr);
    app.step_frames(1);  // the robot takes its target
    ChipsetLiveData& e = robot().chipset_live_data[CHIPSET_ID::MULTISHOT_GUN];
    e.multishot_cnt = 3;
    engine::GameObject& pool = *pm().p_bullet_group_tr[CHIPSET_ID::MULTISHOT_GUN];
    std::vector<const engine::GameObject*> before;
    for (std::size_t i = 0; i < pool.child_count(); ++i)
        if (pool.child(i).active_self()) before.push_back(&pool.child(i));
    robot().fireBullet(CHIPSET_ID::MULTISHOT_GUN);
    const engine::Vec2 to = robot().dir;
    const float base = std::atan2(to.y, to.x) * 180.0f / 3.14159265f;
    std::vector<float> offsets;
    for (std::size_t i = 0; i < pool.child_count(); ++i) {
        const engine::GameObject& b = pool.child(i);
        if (!b.active_self() || std::find(before.begin(), before.end(), &b) != before.end()) continue;
        float d = std::fmod(b.transform().euler_angles().z - base + 540.0f, 360.0f) - 180.0f;
        offsets.push_back(d);
    }
    std::sort(offsets.begin(), offsets.end());
    ASSERT_EQ(offsets.size(), 3u);
    // The muzzle sits a little off the gun mount the aim is taken from.
    EXPECT_NEAR(offsets[0], -19.25f, 1.5f);
    EXPECT_NEAR(offsets[1], 0.0f, 1.5f);
    EXPECT_NEAR(offsets[2], 38.5f, 1.5f);
}

// Mines and turrets need no target: with the field empty they are placed on their timers.
TEST_F(Weapons, MinesAndTurretsArePlacedWithNoMonster) {
    start("DEFUALT_GUN:0,HIGHTECH_MINE:5,TURRET_GUN:5");
    const float wait = std::max(robot().chipset_live_data[CHIPSET_ID::HIGHTECH_MINE].chipset_target_timer,
                                robot().chipset_live_data[CHIPSET_ID::TURRET_GUN].chipset_target_timer);
    app.step_seconds(wait + 0.1f);
    EXPECT_GE(active_children(pm().p_bullet_group_tr[CHIPSET_ID::HIGHTECH_MINE]), 1u);
    EXPECT_EQ(pm().turret_ptr->child_count(), 1u);
}

// A homing punch whose target is gone turns to the next monster.
TEST_F(Weapons, APunchWhoseTargetDiesTurnsToAnother) {
    start("ROCKET_PUNCH:5,DEFUALT_GUN:0");
    EnemyMonster* first = monster_at({0, 3, 0});
    EnemyMonster* second = monster_at({0, -6, 0});
    ASSERT_TRUE(first && second);
    app.step_seconds(robot().chipset_live_data[CHIPSET_ID::ROCKET_PUNCH].chipset_target_timer + 0.05f);
    app.scene().destroy(first->game_object());
    const int hp = second->current_hp;
    app.step_seconds(3);
    EXPECT_LT(second->current_hp, hp);
}

// A pause (time scale 0 during a level-up) freezes every weapon clock, and nothing fires.
TEST_F(Weapons, APausedBattleFiresNothing) {
    start("all");
    monster_at({4, 0, 0});
    app.step_seconds(1);
    pm().set_pause(true);
    const std::vector<float> clocks = robot().chipset_timer;
    const auto before = pm().dealt_by_type;
    app.step_seconds(2);
    EXPECT_EQ(robot().chipset_timer, clocks);
    EXPECT_EQ(pm().dealt_by_type, before);
    pm().set_pause(false);
    app.step_seconds(2);
    EXPECT_NE(pm().dealt_by_type, before);
}

// The rendered battle with every weapon placed, the robot walking a circle through the waves:
// the gauges of the placed turrets, mines and shield show and fill, the shield's seconds count
// down on the HUD, the crowd is killed by many weapon kinds and the run's record keeps the levels.
TEST_F(Weapons, ScenarioEveryWeaponInTheRenderedBattle) {
    start("all");
    battle->spawner().initSpawner(0);  // the chapter's own waves this time
    const auto& nodes = pm().weapons;
    ASSERT_EQ(nodes.turret_progress_images.size(), 9u);
    for (const auto& gauge : nodes.turret_progress_images) EXPECT_TRUE(gauge->parent()->active_self());
    const int kills = dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT];
    bool shield_text_seen = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const float a = static_cast<float>(frame) / 120.0f;
        app.input().set_stick({std::cos(a), std::sin(a)});
        app.step_frames(1, 1.0f / 60.0f);
        if (!pm().player1_obj) break;
        if (auto* sec = nodes.shiled_remain_sec_text.get(); sec && sec->active_self()) {
            const std::string& t = sec->get_component<engine::Text>()->text();
            shield_text_seen =
                shield_text_seen || (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0])));
        }
    }
    ASSERT_TRUE(pm().player1_obj) << "the robot survives half a minute with every weapon";
    EXPECT_TRUE(shield_text_seen) << "the shield's seconds show while it holds";
    EXPECT_GT(dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT], kills);
    EXPECT_GE(pm().dealt_by_type.size(), 6u) << "many weapon kinds landed hits";
    const float fill = nodes.turret_progress_images[0]->get_component<engine::Image>()->fill_amount();
    EXPECT_GE(fill, 0.0f);
    EXPECT_LE(fill, 1.0f);
    EXPECT_EQ(dm.myPlayerData.player1_data.chipset_level[CHIPSET_ID::TESLA_COIL], 5);
    EXPECT_EQ(pm().turret_ptr->child_count() > 0, true) << "turrets stand on the field";
}

// A chipset whose weapon template or sprite is missing, or whose grade names an unknown
// type, is not placed: one log line names it, check-prefabs reports it, the rest plays.
TEST(WeaponBadInput, ARefusedChipsetLeavesTheRestOfTheRunPlaying) {
    base_test::TempDir dir;
    const auto root = dir.path() / "resources";
    std::filesystem::copy(engine::Resources::default_root(), root, std::filesystem::copy_options::recursive);
    std::filesystem::remove(root / "prefabs/battle/weapons/bullet_1.json");  // the sniper's bullet
    std::filesystem::remove(root / "sprites/fx/punch_ice.svg");              // the ice punch's look

    engine::HeadlessApp app;
    DataManager dm{engine::Resources(root), engine::make_memory_store()};
    dm.LoadStaticData();
    dm.chipsetInformData.chipsets[CHIPSET_ID::TESLA_COIL].grade_data[0].type = 99;
    engine::PrefabLibrary prefabs(test::battle_registry(), engine::Resources(root));

    const auto problems = weapon_template_problems(app.scene(), prefabs, dm, root / "sprites");
    const auto reported = [&](std::string_view m_what) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(m_what) != std::string::npos; });
    };
    EXPECT_TRUE(reported("battle/weapons/bullet_1")) << "check-prefabs names the missing template";
    EXPECT_TRUE(reported("fx/punch_ice")) << "and the missing sprite";

    engine::LogCapture log;
    BattleScenarioOptions options;
    options.prefabs = &prefabs;
    BattleScenario battle(app.scene(), dm, options);
    PlayManager& pm = battle.play_manager();
    pm.initPlay(false, false, false);
    pm.set_pause(false);
    std::string error;
    apply_chipsets(pm, dm,
                   *parse_chipsets("SNIPER_RIFLE:5,ICE_PUNCH:5,TESLA_COIL:5,DEFUALT_GUN:5", dm, error));
    auto& at = app.scene().create_object("at");
    at.transform().set_position(pm.player1_obj->transform().position() + engine::Vec3{5, 0, 0});
    battle.spawner().SpawnMonster(0, at.handle(), {});
    app.step_seconds(3);
    for (const int id : {CHIPSET_ID::SNIPER_RIFLE, CHIPSET_ID::ICE_PUNCH, CHIPSET_ID::TESLA_COIL}) {
        const std::string name = "chipset " + std::to_string(id) + " ";
        const auto lines = std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& l) {
            return l.text.find(name) != std::string::npos;
        });
        EXPECT_EQ(lines, 1) << "one line for chipset " << id;
    }
    for (const int type : {T::SNIPER, T::ICE_PUNCH, T::TESLA_COIL})
        EXPECT_EQ(pm.dealt_by_type.count(type), 0u);
    EXPECT_GT(pm.dealt_by_type[T::DEFAULT_GUN], 0) << "the default gun plays on";
    EXPECT_FALSE(pm.player1_obj->find("weapon_1")->active_self()) << "no mount shows for refused chipsets";
}

// The gun's bullets on the real templates fly by query: in flight they have no broad-phase proxy,
// yet they reach the monster and hurt it, as the combat code expects.
TEST_F(Weapons, GunShotsFlyByQueryAndStillHit) {
    start("DEFUALT_GUN:5");
    EnemyMonster* m = monster_at({5, 0, 0});
    ASSERT_NE(m, nullptr);
    const int hp_before = m->current_hp;
    auto& world = engine::PhysicsWorld::of(app.scene());
    const ObjHandle& pool = pm().p_bullet_group_tr[0];
    int seen_in_flight = 0;
    for (int frame = 0; frame < 120 && seen_in_flight == 0; ++frame) {
        app.step_frames(1, 0.02f);
        for (std::size_t i = 1; i < pool->child_count(); ++i) {
            engine::GameObject& shot = pool->child(i);
            if (!shot.active_self()) continue;
            auto* rb = shot.get_component<engine::Rigidbody2D>();
            ASSERT_NE(rb, nullptr);
            EXPECT_TRUE(rb->runs_by_query());
            EXPECT_FALSE(rb->body()->IsEnabled()) << "off in Box2D: no proxy, no island";
            ++seen_in_flight;
        }
    }
    ASSERT_GT(seen_in_flight, 0) << "the gun fired";
    const int proxies = world.b2_world().GetProxyCount();
    app.step_seconds(2);
    EXPECT_LT(m->current_hp, hp_before) << "the shots reached the monster";
    EXPECT_GT(dealt(T::DEFAULT_GUN), 0);
    EXPECT_LE(world.b2_world().GetProxyCount(), proxies + 2) << "shots in flight add no proxies";
}

}  // namespace
}  // namespace chipstorm
