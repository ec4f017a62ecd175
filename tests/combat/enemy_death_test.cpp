// A monster's death: the kill hook once, the list and boss bookkeeping, the
// chapter-clear tests, and what a divider or a suicide bomber leaves behind.
#include <ostream>

#include <gtest/gtest.h>

#include "enemy_test_util.hpp"
#include "platform/physics/circle_collider2d.hpp"

namespace enemy_test {
namespace {

TEST_F(MonsterBattle, DeathIsHandledOnceAndTheBodyGoesAfterTwoSeconds) {
    EnemyMonster& m = spawn(1);
    // The handle is taken before the kill because the reference m dangles once the body is
    // destroyed. The handle then tests false, so it is what the end of the test asks.
    auto handle = m.handle_as<EnemyMonster>();
    auto& other = spawn(1, {4, 0, 0});
    (void)other;
    m.dmg_event(150, false, false, 0, 0, 0);
    EXPECT_EQ(m.dmg_event(10, false, false, 0, 0, 0), 70);  // a dead monster still counts the blow
    // The second blow has landed by now, so a size of 1 means monster_die ran once over two calls
    // of dmg_event.
    ASSERT_EQ(battle.deaths.size(), 1u);
    EXPECT_EQ(battle.deaths[0].id, 1);
    EXPECT_TRUE(m.die_flag);
    EXPECT_FALSE(m.enabled());
    EXPECT_FALSE(m.game_object().get_component<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(bar_of(m)->active_self());
    // Two monsters were spawned and one is left. Forgetting the removal would give 2, and clearing
    // the whole list would give 0.
    EXPECT_EQ(crowd.spawned_enemy.size(), 1u);
    // FakeBattle starts with tut_state at 1, and a kill in that state must not call
    // tutorial_OnClick.
    EXPECT_TRUE(battle.tutorial_steps.empty());

    // The two steps bracket the two seconds: at 1.9 s the body must still be there, at 2.1 s it
    // must be gone.
    app.step_seconds(1.9f);
    EXPECT_TRUE(handle);
    app.step_seconds(0.2f);
    EXPECT_FALSE(handle);
}

// The shipped templates give monsters circles: every shape of a corpse stops blocking and
// being hit for the two seconds it stays.
TEST_F(MonsterBattle, DeathSwitchesOffEveryShapeOfTheMonster) {
    EnemyMonster& m = spawn(1);
    // spawn has already run InitMonster and added a box, so this circle comes late. A set of
    // shapes gathered during InitMonster would miss it.
    auto& circle = m.game_object().add_component<engine::CircleCollider2D>(0.4f);
    m.dmg_event(150, false, false, 0, 0, 0);
    EXPECT_FALSE(circle.enabled());
    EXPECT_FALSE(m.game_object().get_component<engine::BoxCollider2D>()->enabled());
}

// Both bosses are in boss_obj before the first blow. After the first death the other one is still
// listed and boss_dies must be 0; after the second the list is empty and the count is 1.
TEST_F(MonsterBattle, TheLastChapterBossEndsTheChapterAndStays) {
    EnemyMonster& first = spawn(1005, {}, true);
    EnemyMonster& last = spawn(1000, {3, 0, 0}, true);
    auto handle = last.handle_as<EnemyMonster>();
    first.dmg_event(99999, false, false, 0, 0, 0);
    EXPECT_EQ(battle.boss_dies, 0);
    last.dmg_event(99999, false, false, 0, 0, 0);
    EXPECT_EQ(battle.boss_dies, 1);
    EXPECT_TRUE(battle.boss_obj.empty());
    EXPECT_GT(battle.boss_bar_refreshes, 0);
    EXPECT_TRUE(battle.deaths[1].boss);
    // 2.5 s is past the two seconds after which an ordinary corpse is removed, so a live handle
    // shows that this body is kept.
    app.step_seconds(2.5f);
    EXPECT_TRUE(handle);
}

// One row sets the state that the last kill meets. It gives the expected count for both kinds of
// clear, so it also catches the wrong one firing.
struct ClearCase {
    const char* name;
    bool boss_challenge;
    bool epic;
    bool still_spawning;
    bool another_alive;
    int expect_bc;
    int expect_epic;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.name;
}

class ClearTests : public MonsterBattle, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTests, LastKillClearsOnlyWhenTheTimetableIsDone) {
    const ClearCase& c = GetParam();
    // The flags have to be in place before the kill, because the clear is decided inside
    // dmg_event: the counts are read below without a frame in between.
    battle.boss_chalenge_flag = c.boss_challenge;
    battle.record.epic_flag = c.epic;
    crowd.spawning_flag = c.still_spawning;
    EnemyMonster& m = spawn(1);
    // This one is never hit, so crowd.spawned_enemy still holds a monster after the kill and
    // boss_challenge_one_left expects 0 clears.
    if (c.another_alive) spawn(1, {5, 0, 0});
    m.dmg_event(500, false, false, 0, 0, 0);
    EXPECT_EQ(battle.bc_clears, c.expect_bc);
    EXPECT_EQ(battle.epic_clears, c.expect_epic);
}

// With both flags set only the boss challenge is counted, 1 and 0. The names go into the test
// names, so they must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Monster, ClearTests,
    ::testing::Values(ClearCase{"boss_challenge_done", true, false, false, false, 1, 0},
                      ClearCase{"boss_challenge_still_spawning", true, false, true, false, 0, 0},
                      ClearCase{"boss_challenge_one_left", true, false, false, true, 0, 0},
                      ClearCase{"epic_done", false, true, false, false, 0, 1},
                      ClearCase{"boss_challenge_wins_over_epic", true, true, false, false, 1, 0},
                      ClearCase{"normal_chapter", false, false, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterBattle, FirstKillOfTheTutorialMovesItOn) {
    // Overrides the 1 set by FakeBattle's constructor. With 1 a kill records no step, with 0 it
    // records exactly one.
    battle.record.tut_state = 0;
    spawn(1).dmg_event(500, false, false, 0, 0, 0);
    EXPECT_EQ(battle.tutorial_steps, std::vector<int>{8});
}

// Crosses the kind of monster with the presence of its part: row 30 splits, row 31 explodes, row 1
// does neither even when it has a part.
struct PartCase {
    const char* name;
    int id;
    bool with_part;
    std::size_t expect_splits;
    bool expect_explosion;
};

void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathParts : public MonsterBattle, public ::testing::WithParamInterface<PartCase> {};

TEST_P(DeathParts, SplitAndExplosionNeedTheirPart) {
    const PartCase& c = GetParam();
    EnemyMonster& m = spawn(c.id);
    engine::GameObject* part = nullptr;
    if (c.with_part) {
        // The part hangs under the monster and starts inactive, so the explosion can be seen as
        // the part becoming active. etc_tr is set after InitMonster has run, so the death code has
        // to read it later than that.
        part = &app.scene().create_object("etc", &m.game_object());
        part->add_component<engine::CircleCollider2D>(1.0f).set_trigger(true);
        part->add_component<chipstorm::BulletSplash_e>();
        part->set_active(false);
        m.etc_tr = part->handle();
    }
    m.dmg_event(500, false, false, 0, 0, 0);
    // The effect is delayed. 0.05 s after the kill nothing may have happened, and 0.1 s later, at
    // 0.15 s in all, it must be done.
    app.step_seconds(0.05f);
    EXPECT_TRUE(crowd.splits.empty());
    if (part) {
        EXPECT_FALSE(part->active_self());
    }

    app.step_seconds(0.1f);
    // Has to be an ASSERT, as the lines below index splits[0].
    ASSERT_EQ(crowd.splits.size(), c.expect_splits);
    if (c.expect_splits > 0) {
        EXPECT_EQ(crowd.splits[0].id, 1);  // the row's etc_value
        EXPECT_EQ(crowd.splits[0].point.get(), part);
    }
    if (part) {
        // For the divider this expects false: its part is handed on as the split point and stays
        // switched off.
        EXPECT_EQ(part->active_self(), c.expect_explosion);
        if (c.expect_explosion) {
            // The test gives the splash no damage of its own, so the 40 has to be written by the
            // monster code.
            EXPECT_EQ(part->get_component<chipstorm::BulletSplash_e>()->atk_dmg, 40);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Monster, DeathParts,
                         ::testing::Values(PartCase{"divider_splits", 30, true, 1, false},
                                           PartCase{"divider_without_part", 30, false, 0, false},
                                           PartCase{"bomber_explodes", 31, true, 0, true},
                                           PartCase{"bomber_without_part", 31, false, 0, false},
                                           PartCase{"plain_monster", 1, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemy_test
