// The wave timetable, resumed runs, summons and the healing target.

#include "battle/enemy_spawner.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "battle_test_util.hpp"
#include "combat/enemy_monster.hpp"

namespace chipstorm {
namespace {

class Spawner : public ::testing::Test, public test::BattleFixture {
protected:
    int living() {
        int n = 0;
        for (auto& h : es().spawned_enemy) n += h ? 1 : 0;
        return n;
    }
    engine::Handle<engine::GameObject> crowd_point;
    // n monsters of chapter 1's first row at crowd_point (0, 40), in spawn order.
    std::vector<EnemyMonster*> spawn_crowd(int m_n) {
        start_run(1);
        crowd_point = app.scene().create_object("at").handle();
        crowd_point->transform().set_position({0, 40, 0});
        for (int i = 0; i < m_n; ++i) es().SpawnMonster(0, crowd_point, {});
        app.step_frames(3);
        std::vector<EnemyMonster*> list;
        for (auto& h : es().spawned_enemy) list.push_back(h.get());
        return list;
    }
};

TEST_F(Spawner, ThreeWaveTimetableAndSpawningFlag) {
    start_run(0);
    EXPECT_EQ(es().current_wave, 1);
    EXPECT_TRUE(es().spawning_flag);
    app.step_seconds(1.6f);
    EXPECT_EQ(living(), 2);  // wave 0: two monsters, 0.5 s apart after 0.5 s
    app.step_seconds(2.3f);
    EXPECT_EQ(es().current_wave, 1);  // wave 1 waits for its own wave_time of 4 s
    app.step_seconds(0.3f);
    EXPECT_EQ(es().current_wave, 2);
    app.step_seconds(3.0f);
    EXPECT_EQ(es().current_wave, 3);
    EXPECT_TRUE(es().spawning_flag);
    EXPECT_EQ(snapshot().current_wave, 0);  // the save window 1 <= n < 1 is empty
    app.step_seconds(1.5f);
    EXPECT_TRUE(es().spawning_flag);  // the last pack still waits its interval
    app.step_seconds(1.5f);
    EXPECT_FALSE(es().spawning_flag);
    EXPECT_EQ(living(), 2 + 1 + 3);
}

TEST_F(Spawner, ResumeAtWaveFiveStartsItAtOnceAndShowsSix) {
    auto& text = app.scene().create_object("wave_text").add_component<engine::Text>();
    es().wave_text = text.handle_as<engine::Text>();
    snapshot().current_wave = 5;
    start_run(1, true);
    EXPECT_EQ(text.text(), "<size=20>WAVE</size>\n06/09");
    app.step_seconds(0.5f);
    EXPECT_EQ(living(), 3);
    app.step_seconds(5.0f);
    EXPECT_EQ(text.text(), "<size=20>WAVE</size>\n07/09");
    EXPECT_EQ(snapshot().current_wave, 5);  // n = 7 of 9 waves is outside the save window
}

TEST_F(Spawner, SnapshotSavedAtWaveStartsButNotTheLastTwo) {
    start_run(1);
    app.step_seconds(5.05f);
    EXPECT_EQ(snapshot().current_wave, 2);
    app.step_seconds(5.0f * 4);
    EXPECT_EQ(snapshot().current_wave, 6);
    app.step_seconds(5.0f * 3);
    EXPECT_EQ(es().current_wave, 9);
    EXPECT_EQ(snapshot().current_wave, 6);  // waves 8 and 9 of 9 are never saved
}

TEST_F(Spawner, Summon999IsAHalfHealthBossWithoutRubies) {
    start_run(1);
    es().SpawnMonster(999, {}, {});
    app.step_frames(2);
    ASSERT_EQ(living(), 1);
    EnemyMonster& boss = *es().spawned_enemy.back();
    const int b = boss.my_monster_inform.id - 1000;
    ASSERT_GE(b, 10);
    ASSERT_LE(b, 17);
    const int table_hp = dm.bossInformData.monsters[b].hp;
    EXPECT_EQ(boss.current_hp, table_hp / 2);
    EXPECT_TRUE(boss.spawned_flag);
    EXPECT_FALSE(boss.boss_flag);

    MonsterInform rich = boss.my_monster_inform;
    rich.ruby_drop_rate = 1000;
    for (int i = 0; i < 20; ++i) pm().monster_die(rich, {}, boss.boss_flag, boss.spawned_flag);
    EXPECT_EQ(pm().field_ruby_cnt, 0);
}

TEST_F(Spawner, SummonsWaitForARobot) {
    es().SpawnMonster(0, {}, {});
    es().SpawnMonster(999, {}, {});
    app.step_frames(3);
    EXPECT_EQ(living(), 0);
}

TEST_F(Spawner, HealTargetIsTheWeakestHurtMonsterInRange) {
    start_run(1);
    auto spawn_at = [&](float x) {
        auto pos = app.scene().create_object("at").handle();
        pos->transform().set_position({x, 40, 0});
        es().SpawnMonster(0, pos, {});
    };
    spawn_at(0);
    spawn_at(1);
    spawn_at(2);
    spawn_at(9);
    app.step_frames(3);
    ASSERT_EQ(living(), 4);
    auto& list = es().spawned_enemy;
    list[0]->current_hp = list[0]->max_hp;      // full: never chosen
    list[1]->current_hp = list[1]->max_hp / 2;  // 50 %
    list[2]->current_hp = list[2]->max_hp * 3 / 4;
    list[3]->current_hp = 1;  // weakest, but out of range
    EXPECT_EQ(es().findHealMonster({0, 40, 0}, 3), list[1].get());
    list[1]->current_hp = list[1]->max_hp;
    list[2]->current_hp = list[2]->max_hp;
    EXPECT_EQ(es().findHealMonster({0, 40, 0}, 3), nullptr);
}

TEST_F(Spawner, HealTargetSkipsTheDyingAndTiesGoToTheEarliestSpawned) {
    const std::vector<EnemyMonster*> list = spawn_crowd(4);
    ASSERT_EQ(living(), 4);
    // The dying one still has its body for the death animation.
    list[0]->dmg_event(1, false, true, 0, 0, 0);  // a head shot kills outright
    ASSERT_TRUE(list[0]->die_flag);
    for (EnemyMonster* m : {list[1], list[2], list[3]}) m->current_hp = m->max_hp / 2;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(es().findHealMonster({0, 40, 0}, 3), list[1]) << round;
        crowd_point->transform().set_position({0.01f * round, 40, 0});  // any query order, same answer
    }
}

class SpawnerDeaths : public Spawner, public ::testing::WithParamInterface<std::vector<int>> {};

// A death leaves a gap that is closed later; the living keep their spawn order throughout.
TEST_P(SpawnerDeaths, DeathsInAnyOrderLeaveTheLivingInSpawnOrder) {
    const std::vector<EnemyMonster*> spawned = spawn_crowd(5);
    ASSERT_EQ(living(), 5);
    std::vector<EnemyMonster*> alive = spawned;
    for (int k : GetParam()) {
        pm().set_pause(false);  // a kill's level-up pauses the battle
        spawned[static_cast<std::size_t>(k)]->dmg_event(1, false, true, 0, 0, 0);  // a head shot kills
        std::erase(alive, spawned[static_cast<std::size_t>(k)]);
        std::vector<EnemyMonster*> listed;
        for (auto& h : es().spawned_enemy)
            if (h) listed.push_back(h.get());
        EXPECT_EQ(listed, alive) << "after " << k;
        EXPECT_EQ(es().spawned_enemy.empty(), alive.empty()) << "after " << k;
        app.step_frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, SpawnerDeaths,
                         ::testing::Values(std::vector{0, 4, 1, 3, 2}, std::vector{4, 3, 2, 1, 0},
                                           std::vector{2, 0, 4, 1, 3}));

TEST_F(Spawner, BossPacksRegisterInNormalChaptersOnly) {
    // Boss 20 and boss 3 are dormant flowers; pack 1020 is woken at once outside a normal chapter.
    dm.bossInformData.monsters[20].type = MONSTER_TYPE::FLOWER;
    dm.bossInformData.monsters[3].type = MONSTER_TYPE::FLOWER;
    dm.epicInformData = dm.chapterInformData;
    struct Case {
        bool epic;
        std::size_t registered;
        bool woken_1020;
    };
    for (const Case c : {Case{false, 2, false}, Case{true, 0, true}}) {
        SCOPED_TRACE(c.epic ? "epic" : "normal");
        dm.myPlayerData.epic_flag = c.epic;
        dm.myPlayerData.current_epic = 2;
        start_run(2);
        app.step_frames(3);
        ASSERT_EQ(living(), 2);
        EnemyMonster& b20 = *es().spawned_enemy[0];
        EnemyMonster& b3 = *es().spawned_enemy[1];
        EXPECT_EQ(pm().boss_obj.size(), c.registered);
        EXPECT_EQ(b20.boss_flag, !c.epic);
        EXPECT_EQ(b20.flower_state, !c.woken_1020);
        EXPECT_TRUE(b3.flower_state);
        EXPECT_FALSE(b20.spawned_flag);
        pm().leave_battle();
        app.step_frames(1);
    }
}

TEST_F(Spawner, BoxesOnEvenWavesAndEventObjectsOnMultiplesOfFour) {
    start_run(1);
    std::vector<std::string> seen;
    std::size_t before = 0;
    for (int wave = 1; wave < 9; ++wave) {
        app.step_seconds(5.0f);
        ASSERT_EQ(es().current_wave, wave + 1);
        const auto& boxes = *pm().box_ptr;
        seen.push_back(boxes.child_count() > before ? boxes.child(boxes.child_count() - 1).tag() : "-");
        before = boxes.child_count();
    }
    // Waves 1..8 starting: nothing, box, nothing, event, nothing, box, nothing, event.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "box", "-", "event_obj", "-", "box", "-", "event_obj"}));
}

TEST_F(Spawner, LeavingTheBattleEndsTheTimetable) {
    start_run(0);
    pm().leave_battle();
    start_run(1);
    app.step_seconds(3.0f);
    EXPECT_EQ(living(), 0);  // chapter 1's first waves are empty; chapter 0's packs are gone
}

}  // namespace
}  // namespace chipstorm
