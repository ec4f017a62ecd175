// The kill hook, the level read-out and the field clean-up of the battle manager.

#include "battle/play_manager.hpp"

#include <gtest/gtest.h>

#include "battle_test_util.hpp"
#include "combat/player1.hpp"

namespace chipstorm {
namespace {

// Checks what the battle manager books when monsters die, when the field is cleared and when
// bullets are requested. SetUp gives it a text label for the level, starts a run and zeroes two of
// the robot's bonuses, so the tests can expect exact amounts. The tests then write levels and
// experience into the run's snapshot, call the manager directly and read the counters, label and
// pool nodes back. Frames are stepped only where a result needs them, as with spawning, removal
// and the bullet limit.
class Battle : public ::testing::Test, public test::BattleFixture {
protected:
    engine::Text* level_text_ = nullptr;

    void SetUp() override {
        level_text_ = &app.scene().create_object("exp_text").add_component<engine::Text>();
        pm().exp_text = level_text_->handle_as<engine::Text>();
        start_run(1);
        // The robot's record bonuses would scale every kill; these cases want the table values.
        Player1* p1 = pm()._player1.get();
        ASSERT_NE(p1, nullptr);
        p1->add_datachip_buff = 0;
        p1->add_ruby_buff = 0;
    }

    // Counts active children alone, because cleared rubies may stay under their node switched off,
    // where child_count() would still include them.
    int active_children(const ObjHandle& m_pool) {
        int n = 0;
        for (std::size_t i = 0; i < m_pool->child_count(); ++i) n += m_pool->child(i).active_self() ? 1 : 0;
        return n;
    }

    // Deals the levels out in turn over the first ten chipsets: 50 gives each of them 5, while 12
    // would give 2 to the first two and 1 to the other eight.
    void set_level(int m_level) {
        auto& levels = snapshot().chipset_level;
        std::fill(levels.begin(), levels.end(), 0);
        for (int i = 0; i < m_level; ++i) levels[i % 10] += 1;
    }
};

TEST_F(Battle, LevelFiftyShowsMaxAndHalvesExperience) {
    const auto& table = dm.gameInform->player1_level_exp;
    set_level(50);
    snapshot().exp = table.back();
    const MonsterInform worth7 = test::monster_row(0, 10, 7);
    pm().monster_die(worth7, {}, false, false);
    // Half of 7 in whole numbers is 3.
    EXPECT_EQ(snapshot().exp, table.back() + 3);
    EXPECT_EQ(level_text_->text(), "Lv.<color=orange>MAX</color>");
    EXPECT_FALSE(pm().pause_flag);  // no level-up at the top

    snapshot().exp = 75000;
    pm().monster_die(worth7, {}, false, false);
    // At 75000 the same kill adds 1 instead of 3.
    EXPECT_EQ(snapshot().exp, 75001);
}

TEST_F(Battle, KillsPayOnlyWhileTheRunIsOnAndNotForBosses) {
    const MonsterInform worth7 = test::monster_row(0, 10, 7);
    const int before = snapshot().exp;
    // Three kills that must pay nothing, each blocked by one condition alone: the boss argument,
    // then clear_flag, then play_flag. Each flag is put back before the next kill, so no case
    // hides another.
    pm().monster_die(worth7, {}, true, false);
    pm().clear_flag = true;
    pm().monster_die(worth7, {}, false, false);
    pm().clear_flag = false;
    pm().play_flag = false;
    pm().monster_die(worth7, {}, false, false);
    EXPECT_EQ(snapshot().exp, before);
    pm().play_flag = true;
    pm().monster_die(worth7, {}, false, false);
    EXPECT_EQ(snapshot().exp, before + 7);
    EXPECT_EQ(level_text_->text(), "Lv01");
}

TEST_F(Battle, TheOnlyBossAlwaysDropsALargeRuby) {
    MonsterInform boss = test::monster_row(1000, 10, 0);
    boss.ruby_drop_rate = 1;
    pm().boss_obj.resize(1);
    for (int i = 0; i < 10; ++i) pm().monster_die(boss, {1, 1, 0}, true, false);
    EXPECT_EQ(active_children(pm().ruby2_ptr), 10);
    EXPECT_EQ(active_children(pm().ruby_ptr), 0);
    // Ten large rubies at 5 each.
    EXPECT_EQ(pm().field_ruby_cnt, 50);

    pm().boss_obj.resize(2);  // with two bosses the roll runs over 0..100 again
    for (int i = 0; i < 30; ++i) pm().monster_die(boss, {1, 1, 0}, true, false);
    // The count goes on from 50, so staying below 80 means fewer than six large rubies in 30
    // kills; a certain drop would have brought it to 200.
    EXPECT_LT(pm().field_ruby_cnt, 50 + 5 * 6);
}

TEST_F(Battle, ClearingTheFieldEmptiesPoolsAndRemovesMonsters) {
    pm().spawn_ruby_obj({1, 0, 0});
    ObjHandle medi = pm().get_medi_obj(1);
    ASSERT_TRUE(medi);
    pm().spawn_box({2, 2, 0});
    es().SpawnMonster(0, {}, {});
    app.step_frames(2);
    ASSERT_EQ(es().spawned_enemy.size(), 1u);
    pm().clear_field_objs();
    app.step_frames(1);
    EXPECT_EQ(active_children(pm().ruby_ptr), 0);
    // The medikit is only switched off, so its handle can still be read here, whereas boxes and
    // monsters must leave their parents altogether.
    EXPECT_FALSE(medi->active_self());
    EXPECT_EQ(pm().box_ptr->child_count(), 0u);
    EXPECT_TRUE(es().spawned_enemy.empty());
    EXPECT_EQ(es().game_object().child_count(), 0u);
}

TEST_F(Battle, TouchedBoxMovesUnderTheOpenedNode) {
    pm().spawn_box({2, 2, 0});
    pm().spawn_box({3, 3, 0});
    // Taken before the call, since afterwards child(0) is the other box.
    engine::GameObject& first = pm().box_ptr->child(0);
    pm().open_field_obj(first);
    EXPECT_EQ(first.parent(), pm().box_opened_ptr.get());
    EXPECT_EQ(pm().box_ptr->child_count(), 1u);
}

TEST_F(Battle, EnemyBulletThrottleDecaysEveryFrame) {
    // The first comes from the template slot, the next 31 are new; the caller activates them.
    for (int i = 0; i < 32; ++i) {
        ObjHandle b = pm().get_ebullet(0);
        ASSERT_TRUE(b) << i;
        b->set_active(true);
    }
    // The 33rd request without a frame in between comes back empty; one stepped frame is enough
    // for the next to succeed.
    EXPECT_FALSE(pm().get_ebullet(0));
    app.step_frames(1);
    EXPECT_TRUE(pm().get_ebullet(0));
    EXPECT_FALSE(pm().get_ebullet(7));  // no such kind
}

}  // namespace
}  // namespace chipstorm
