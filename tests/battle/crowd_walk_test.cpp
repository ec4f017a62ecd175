// The spawner's two crowd walks on the game's templates: every listed monster takes one step of
// each walk per frame whatever happened to the list, a freed monster leaves it, the body turns
// toward the robot from wherever the monster was put, and ailments shape the step.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/enemy_spawner.hpp"
#include "template_battle.hpp"

namespace chipstorm::test {
namespace {

constexpr float frame = 0.02f;  // one physics step per frame

class CrowdWalk : public TemplateBattle {
public:
    void SetUp() override {
        start_battle("");
        robot().set_enabled(false);  // a target that does not shoot back: no hit stuns
    }

    EnemySpawner& es() { return battle->spawner(); }

    int basic_row() const {
        const auto& rows = dm.monsterInformData.monsters;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [](const auto& r) { return r.type == MONSTER_TYPE::BASIC; });
        return static_cast<int>(row - rows.begin());
    }

    int row_of_id(int m_id) const {
        const auto& rows = dm.monsterInformData.monsters;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.id == m_id; });
        return static_cast<int>(row - rows.begin());
    }

    // n monsters of a row (walkers unless told) out of the gun's reach at m_offset from the
    // robot, summoned as the game does.
    std::vector<EnemyMonster*> summon(int m_n, engine::Vec3 m_offset = {30, 0, 0}, int m_row = -1) {
        auto& at = app.scene().create_object("at");
        at.transform().set_position(robot_at() + m_offset);
        for (int i = 0; i < m_n; ++i) es().SpawnMonster(m_row < 0 ? basic_row() : m_row, at.handle(), {});
        app.step_frames(2, frame);
        std::vector<EnemyMonster*> made;
        for (auto& h : es().spawned_enemy)
            if (EnemyMonster* m = h.get(); m && !m->die_flag) made.push_back(m);
        for (EnemyMonster* m : made) {
            m->current_hp = m->max_hp = 1000000;
            m->move_speed = 2;
        }
        return made;
    }

    // A monster made from the template and put on the list directly, as some callers do.
    EnemyMonster* listed_by_hand(engine::Vec3 m_offset) {
        auto& obj = app.scene().instantiate(*es().enemyPrefab[static_cast<std::size_t>(basic_row())],
                                            &es().game_object());
        obj.transform().set_position(robot_at() + m_offset);
        obj.set_active(true);
        auto* m = obj.get_component<EnemyMonster>();
        m->InitMonster(dm.monsterInformData.monsters[static_cast<std::size_t>(basic_row())], &es(),
                       pm().player1_obj, false, false);
        m->current_hp = m->max_hp = 1000000;
        es().spawned_enemy.push_back(m->handle_as<EnemyMonster>());
        return m;
    }

    std::vector<EnemyMonster*> living() {
        std::vector<EnemyMonster*> out;
        for (auto& h : es().spawned_enemy)
            if (EnemyMonster* m = h.get(); m && !m->die_flag) out.push_back(m);
        return out;
    }

    void kill(EnemyMonster& m_monster) {
        m_monster.dmg_event(1, false, true, 0, 0, 0);  // a head shot kills
        pm().set_pause(false);                         // a kill's level-up pauses the battle
    }
};

struct ListChange {
    const char* name;
    std::function<void(CrowdWalk&, std::vector<EnemyMonster*>&)> change;
};

void PrintTo(const ListChange& c, std::ostream* os) {
    *os << c.name;
}

class CrowdWalkLists : public CrowdWalk, public ::testing::WithParamInterface<ListChange> {
public:
    static void kill_some(CrowdWalk& t, std::vector<EnemyMonster*>& crowd) {
        for (std::size_t i : {0u, 2u, 3u}) t.kill(*crowd[i]);
    }
    static void free_one(CrowdWalk& t, std::vector<EnemyMonster*>& crowd) {
        t.app.scene().destroy(crowd[1]->game_object());
    }
    static void hand_then_spawner(CrowdWalk& t, std::vector<EnemyMonster*>& /*crowd*/) {
        t.listed_by_hand({0, 30, 0});
        t.summon(2, {-30, 0, 0});
    }
};

// A walk that took a monster from the wrong place would step one twice and another never.
TEST_P(CrowdWalkLists, EveryListedMonsterStepsOncePerFrame) {
    std::vector<EnemyMonster*> crowd = summon(5);
    ASSERT_EQ(crowd.size(), 5u);
    GetParam().change(*this, crowd);
    app.step_frames(1, frame);  // removals and summons land

    const std::vector<EnemyMonster*> walking = living();
    ASSERT_FALSE(walking.empty());
    std::vector<float> clocks;
    std::vector<engine::Vec2> at;
    for (EnemyMonster* m : walking) {
        clocks.push_back(m->atk_timer);
        at.push_back(m->rb->position());
    }
    app.step_frames(1, frame);
    for (std::size_t i = 0; i < walking.size(); ++i)
        EXPECT_FLOAT_EQ(walking[i]->atk_timer - clocks[i], frame) << "monster " << i << " of the late walk";
    app.step_frames(5, frame);
    for (std::size_t i = 0; i < walking.size(); ++i)
        EXPECT_GT(engine::distance(walking[i]->rb->position(), at[i]), 0.05f) << "monster " << i << " moved";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CrowdWalkLists,
    ::testing::Values(ListChange{"as_summoned", [](CrowdWalk&, std::vector<EnemyMonster*>&) {}},
                      ListChange{"after_deaths_close_the_gaps", CrowdWalkLists::kill_some},
                      ListChange{"after_one_freed_without_dying", CrowdWalkLists::free_one},
                      ListChange{"beside_one_listed_by_hand", CrowdWalkLists::hand_then_spawner}),
    [](const auto& info) { return std::string(info.param.name); });

// The field reads as empty once its last monster is gone, dead or freed.
TEST_F(CrowdWalk, FreedMonstersLeaveTheListAsTheDeadDo) {
    std::vector<EnemyMonster*> crowd = summon(3);
    ASSERT_EQ(crowd.size(), 3u);
    kill(*crowd[0]);
    app.scene().destroy(crowd[1]->game_object());
    app.scene().destroy(crowd[2]->game_object());
    app.step_frames(1, frame);
    EXPECT_TRUE(es().spawned_enemy.empty());
    app.step_frames(2, frame);  // and the walks go on over the empty list
    EXPECT_TRUE(es().spawned_enemy.empty());
}

// The body's facing is kept between frames; a monster put on the robot's other side turns at once.
TEST_F(CrowdWalk, TheBodyTurnsTowardTheRobotFromWhereverTheMonsterIsPut) {
    EnemyMonster* m = summon(1).front();
    ASSERT_TRUE(m->my_anim);
    engine::Transform& body = m->my_anim->transform();
    ASSERT_NE(&body, &m->transform());
    struct Step {
        float x;
        float facing;
    };
    for (const Step s : {Step{30, 180}, Step{-30, 0}, Step{-20, 0}, Step{30, 180}, Step{-30, 0}}) {
        m->transform().set_position(robot_at() + engine::Vec3{s.x, 0, 0});
        engine::PhysicsWorld::of(app.scene()).sync_transforms();  // the body goes along
        app.step_frames(1, frame);
        EXPECT_NEAR(body.local_euler_angles().y, s.facing, 0.5f) << "put at " << s.x;
    }
}

struct Ailment {
    const char* name;
    std::function<void(EnemyMonster&)> apply;
    float share;  // of a plain walker's way in the same time
};

void PrintTo(const Ailment& c, std::ostream* os) {
    *os << c.name;
}

class CrowdWalkAilments : public CrowdWalk, public ::testing::WithParamInterface<Ailment> {};

TEST_P(CrowdWalkAilments, SlowHalvesStunHoldsChargeSpeedsUp) {
    std::vector<EnemyMonster*> pair = summon(1, {30, 0, 0});
    const std::vector<EnemyMonster*> other = summon(1, {-30, 0, 0});
    ASSERT_EQ(pair.size(), 1u);
    ASSERT_EQ(other.size(), 2u);
    EnemyMonster& plain = *pair[0];
    EnemyMonster& ill = other[0] == &plain ? *other[1] : *other[0];
    app.step_frames(3, frame);  // the landing settles
    GetParam().apply(ill);
    app.step_frames(1, frame);  // the late walk sets the way it goes
    const engine::Vec2 plain_from = plain.rb->position();
    const engine::Vec2 ill_from = ill.rb->position();
    app.step_frames(10, frame);
    const float plain_way = engine::distance(plain.rb->position(), plain_from);
    ASSERT_GT(plain_way, 0.2f);
    EXPECT_NEAR(engine::distance(ill.rb->position(), ill_from) / plain_way, GetParam().share, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Ailments, CrowdWalkAilments,
    ::testing::Values(Ailment{"none", [](EnemyMonster&) {}, 1.0f},
                      Ailment{"slowed", [](EnemyMonster& m) { m.add_slow_time(5); }, 0.5f},
                      Ailment{"stunned", [](EnemyMonster& m) { m.add_stun_time(5); }, 0.0f},
                      Ailment{"charging",
                              [](EnemyMonster& m) {
                                  m.charge_flag = true;
                                  m.charge_speed = 3;
                              },
                              3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The physics step tells shooters, standing shooters and flowers apart by the monster's row: a
// step that read a row other than the one set last would walk a standing shooter or leave a
// flower asleep with the robot beside it.
struct RowCase {
    const char* name;
    int id;        // the row, by id
    int later_id;  // set again from this row after spawning (-1: none)
    float away;    // from the robot
    bool moves;
    bool sleeps;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class CrowdWalkRows : public CrowdWalk, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CrowdWalkRows, TheStepFollowsTheMonstersRow) {
    const RowCase& c = GetParam();
    std::vector<EnemyMonster*> made = summon(1, {c.away, 0, 0}, row_of_id(c.id));
    ASSERT_EQ(made.size(), 1u);
    EnemyMonster& m = *made[0];
    if (c.later_id >= 0) {
        m.InitMonster(dm.monsterInformData.monsters[static_cast<std::size_t>(row_of_id(c.later_id))], &es(),
                      pm().player1_obj, false, false);
        m.current_hp = m.max_hp = 1000000;
    }
    m.transform().set_position(robot_at() + engine::Vec3{c.away, 0, 0});
    engine::PhysicsWorld::of(app.scene()).sync_transforms();
    app.step_frames(3, frame);  // the landing settles
    m.missile_timer = 0;        // no volley (and its stand) in the frames watched
    app.step_frames(1, frame);
    const engine::Vec2 from = m.rb->position();
    app.step_frames(10, frame);
    const float way = engine::distance(m.rb->position(), from);
    if (c.moves) {
        EXPECT_GT(way, 0.1f);
    } else {
        EXPECT_LT(way, 0.05f);  // a sleeping flower may still coast from its landing
    }
    EXPECT_EQ(m.flower_state, c.sleeps);
}

// Ids: 4 a standing shooter (range 7), 16 a shooter that walks (range 7), 9 a flower (range 6).
INSTANTIATE_TEST_SUITE_P(
    Rows, CrowdWalkRows,
    ::testing::Values(RowCase{"walker", 0, -1, 4, true, false},
                      RowCase{"standing_shooter_in_range", 4, -1, 4, false, false},
                      RowCase{"standing_shooter_out_of_range", 4, -1, 30, true, false},
                      RowCase{"walking_shooter_in_range", 16, -1, 4, true, false},
                      RowCase{"flower_out_of_range", 9, -1, 30, false, true},
                      RowCase{"flower_in_range_wakes", 9, -1, 4, false, false},
                      RowCase{"walker_set_again_as_standing_shooter", 0, 4, 4, false, false},
                      RowCase{"standing_shooter_set_again_as_walker", 4, 0, 4, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipstorm::test
