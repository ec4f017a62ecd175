// The field around the robot: ruby pull, touched boxes, the rocket and the boss bar.

#include <cmath>

#include <gtest/gtest.h>

#include "battle/boss_bar_intro.hpp"
#include "battle/play_manager.hpp"
#include "battle/rocket.hpp"
#include "battle_test_util.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"

namespace chipstorm {
namespace {

// Base of the tests below: SetUp has a run going before the body starts, and a test then places
// its own monsters, rubies or rocket and moves time on by hand with the app's step calls.
class Field : public ::testing::Test, public test::BattleFixture {
protected:
    // The exact spawned_enemy counts asserted later rest on the waves adding no monster of their
    // own.
    void SetUp() override { start_run(1); }  // chapter 1 opens with empty waves

    // Measured in the xy plane, so a difference in z between the object and the robot doesn't
    // count.
    float distance_to_robot(const engine::GameObject& m_obj) {
        return engine::distance(m_obj.transform().position().xy(),
                                pm().player1_obj->transform().position().xy());
    }
};

// One ruby, one frame: a pulled value of 0 means the ruby must stay where it was spawned.
struct PullCase {
    const char* name;
    bool clear;
    int bernard_version;
    bool large;
    float start;   // distance from the robot
    float pulled;  // distance covered in a 0.1 s frame
};

class RubyPull : public Field, public ::testing::WithParamInterface<PullCase> {};

// Run state and record are set before the spawn, then a single frame shows the pull as the drop in
// distance to the robot.
TEST_P(RubyPull, SpeedAndReachByRunState) {
    const PullCase c = GetParam();
    pm().clear_flag = c.clear;
    dm.myPlayerData.bernard_version = c.bernard_version;
    const engine::Vec3 at = pm().player1_obj->transform().position() + engine::Vec3{c.start, 0, 0};
    ObjHandle pool = c.large ? pm().ruby2_ptr : pm().ruby_ptr;
    pm().spawn_ruby_obj({});  // keep the index of the case's ruby apart from the template
    (c.large ? pm().spawn_ruby2_obj(at) : pm().spawn_ruby_obj(at));
    // Taken as the pool's last child, so nothing else may be spawned into that pool between the
    // spawn and this line.
    engine::GameObject& ruby = pool->child(pool->child_count() - 1);
    app.step_frames(1, 0.1f);
    EXPECT_NEAR(c.start - distance_to_robot(ruby), c.pulled, 1e-3);
}

// A won run pulls both sizes from 10 units away, 3.5 in 0.1 s or 35 units a second, even with
// version 0. In a run not yet won, version 2 draws a small ruby from 3 to 2.03, but not one at
// 3.7, so its reach ends between the two. Large rubies and version 1 get no pull at 3.
INSTANTIATE_TEST_SUITE_P(Cases, RubyPull,
                         ::testing::Values(PullCase{"won_small_far", true, 0, false, 10, 3.5f},
                                           PullCase{"won_large_far", true, 0, true, 10, 3.5f},
                                           PullCase{"v2_small_near", false, 2, false, 3, 0.97f},
                                           PullCase{"v2_small_out_of_reach", false, 2, false, 3.7f, 0},
                                           PullCase{"v2_large_near", false, 2, true, 3, 0},
                                           PullCase{"v1_small_near", false, 1, false, 3, 0}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(Field, TheRobotsShotsCrossTheFieldToAStandingMonster) {
    auto pos = app.scene().create_object("at").handle();
    pos->transform().set_position(pm().player1_obj->transform().position() + engine::Vec3{6, 0, 0});
    es().SpawnMonster(0, pos, {});
    app.step_frames(2);
    ASSERT_EQ(es().spawned_enemy.size(), 1u);
    EnemyMonster& target = *es().spawned_enemy[0];
    target.move_speed = 0;  // out of reach of any contact, only a flying shot can land
    app.step_seconds(2.0f);
    EXPECT_LT(target.current_hp, target.max_hp);
}

TEST_F(Field, AWonRunsRubiesLandOnTheRobotAndCount) {
    pm().clear_flag = true;
    const engine::Vec3 robot = pm().player1_obj->transform().position();
    pm().spawn_ruby_obj(robot + engine::Vec3{20, 0, 0});
    pm().spawn_ruby2_obj(robot + engine::Vec3{0, -12, 0});
    // At the 3.5 units per 0.1 s of the pull cases, the farther ruby needs about 0.57 s for its 20
    // units, so one second covers both.
    app.step_seconds(1.0f);
    // The small ruby counts 1 and the large one 5.
    EXPECT_EQ(snapshot().got_ruby, 1 + 5);
    // A collected ruby stays in its pool, switched off, which is why child 0 can still be read.
    EXPECT_FALSE(pm().ruby_ptr->child(0).active_self());
}

TEST_F(Field, TouchedBoxShowsTheOpenedSpriteAndTheIndicatorMovesOn) {
    // The renderers go on the prefabs before anything is spawned, so that the spawned objects
    // carry a sprite to check.
    pm().boxPrefab->add_component<engine::SpriteRenderer>().set_sprite("field/box");
    pm().event_filed_obj_prefab->add_component<engine::SpriteRenderer>().set_sprite("field/event_obj");
    pm().spawn_box({2, 2, 0});
    pm().spawn_field_obj();
    engine::GameObject& box = pm().box_ptr->child(0);
    engine::GameObject& event = pm().box_ptr->child(1);
    pm().open_field_obj(box);
    EXPECT_EQ(box.get_component<engine::SpriteRenderer>()->sprite(), "field/box_opened");
    // Opening moves the box to another parent; the event object thereby slides from index 1 to 0
    // of box_ptr.
    EXPECT_EQ(box.parent(), pm().box_opened_ptr.get());
    EXPECT_EQ(&pm().box_ptr->child(0), &event);  // the next unopened one
    pm().open_field_obj(event);
    // Unlike the box, the event object keeps its sprite when opened, yet it leaves box_ptr just
    // the same.
    EXPECT_EQ(event.get_component<engine::SpriteRenderer>()->sprite(), "field/event_obj");
    EXPECT_EQ(pm().box_ptr->child_count(), 0u);
}

TEST_F(Field, RocketLandsBesideTheRobotAndOnlyTheRobotBoardsIt) {
    pm().go_rocket_guide_obj = app.scene().create_object("go_rocket_guide").handle();
    pm().go_rocket_guide_obj->set_active(false);
    pm().launch_rocket();
    engine::GameObject& rocket = *pm().rocketGroup;
    EXPECT_TRUE(rocket.active_self());
    EXPECT_NEAR(rocket.transform().position().x, pm().player1_obj->transform().position().x - 1, 1e-4);
    // The two steps bracket the guide's delay: still hidden at 0.9 s after launch, shown by 1.1 s.
    app.step_seconds(0.9f);
    EXPECT_FALSE(pm().go_rocket_guide_obj->active_self());
    app.step_seconds(0.2f);
    EXPECT_TRUE(pm().go_rocket_guide_obj->active_self());

    auto* r = rocket.get_component<Rocket>();
    ASSERT_NE(r, nullptr);
    engine::GameObject& stranger = app.scene().create_object("stranger");
    stranger.set_tag("enemy");
    // The trigger is called directly, so no physics contact is needed; an object tagged as an
    // enemy must leave the rocket standing.
    r->on_trigger_enter(stranger);
    EXPECT_TRUE(rocket.active_self());
    r->on_trigger_enter(*pm().player1_obj);
    EXPECT_FALSE(rocket.active_self());
    EXPECT_FALSE(pm().go_rocket_guide_obj->active_self());
}

TEST_F(Field, RocketGuideStaysHiddenBehindTheClearPanel) {
    pm().go_rocket_guide_obj = app.scene().create_object("go_rocket_guide").handle();
    pm().go_rocket_guide_obj->set_active(false);
    pm().chapter_clear_panel = app.scene().create_object("chapter_clear_panel").handle();
    pm().launch_rocket();
    // Past the 1.1 s by which the guide shows when no clear panel is set.
    app.step_seconds(1.2f);
    EXPECT_FALSE(pm().go_rocket_guide_obj->active_self());
}

struct ArrowCase {
    const char* name;
    engine::Vec2 boss;  // robot at the origin, camera on it
    float arrow_deg;    // the arrow's +y points from the target to the arrow
};

class BossArrow : public Field, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(BossArrow, EdgeArrowTurnsByTheTarget) {
    const ArrowCase c = GetParam();
    auto& cam = app.scene().create_object("cam").add_component<engine::Camera2D>();
    // A small view, so that a boss 40 units away is off screen and needs the edge indicator.
    cam.set_orthographic_size(10);
    pm().cvCam = cam.handle_as<engine::Camera2D>();
    auto& ind = app.scene().create_object("indicator_boss");
    ind.add_component<engine::RectTransform>();
    auto& arrow = app.scene().create_object("arrow", &ind);
    arrow.add_component<engine::RectTransform>();
    // Mixing these pixels with the boss's world position would show up: for the boss at (40, 0)
    // the angle would come out near -27.5 instead of 90.
    arrow.transform().set_position({540, 960, 0});  // canvas pixels, not world units
    pm().indicator_obj = ind.handle();
    auto at = app.scene().create_object("at").handle();
    at->transform().set_position({c.boss.x, c.boss.y, 0});
    es().SpawnMonster(0, at, {});
    app.step_frames(2);
    ASSERT_EQ(es().spawned_enemy.size(), 1u);
    EnemyMonster& boss = *es().spawned_enemy[0];
    boss.move_speed = 0;
    // Set directly rather than through setBoss, since this test builds no boss bar.
    pm().boss_obj = {boss.handle_as<EnemyMonster>()};
    app.step_frames(1);
    EXPECT_TRUE(ind.active_self());
    const float deg = ind.child(0).transform().euler_angles().z;
    // Whole turns are folded away, so an engine angle of 270 matches an expected -90.
    EXPECT_NEAR(std::remainder(deg - c.arrow_deg, 360.0f), 0.0f, 1.0f) << deg;
}

// With the boss on the right, the way from it back to the arrow is -x, and turning +y onto -x
// takes 90 degrees. With the boss above, that way is -y, hence 180.
INSTANTIATE_TEST_SUITE_P(Sides, BossArrow,
                         ::testing::Values(ArrowCase{"right", {40, 0}, 90}, ArrowCase{"left", {-40, 0}, -90},
                                           ArrowCase{"above", {0, 40}, 180}, ArrowCase{"below", {0, -40}, 0}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(Field, LeavingTheBattleTakesTheRocketAndItsGuideAlong) {
    pm().go_rocket_guide_obj = app.scene().create_object("go_rocket_guide").handle();
    pm().go_rocket_guide_obj->set_active(false);
    pm().launch_rocket();
    // Leaves before the guide is due; the further second runs past that moment, so a guide still
    // pending would appear and fail the test.
    app.step_seconds(0.5f);
    pm().leave_battle();
    app.step_seconds(1.0f);
    EXPECT_FALSE(pm().rocketGroup->active_self());
    EXPECT_FALSE(pm().go_rocket_guide_obj->active_self());
}

TEST_F(Field, BossBarSharesHitPointsAndTheDelayedFillCatchesUp) {
    auto& hud = app.scene().create_object("boss_ui");
    auto& frame = app.scene().create_object("frame", &hud);
    auto& fill = app.scene().create_object("fill", &frame).add_component<engine::Image>();
    auto& delayed = app.scene().create_object("fill_back", &frame).add_component<engine::Image>();
    hud.set_active(false);
    frame.set_active(false);
    delayed.set_fill_amount(1);
    pm().boss_ui_obj = hud.handle();
    pm().boss_hp_fill = fill.handle_as<engine::Image>();
    pm().boss_hp_fill_delay = delayed.handle_as<engine::Image>();

    for (int i = 0; i < 2; ++i) es().SpawnMonster(0, {}, {});
    app.step_frames(2);
    ASSERT_EQ(es().spawned_enemy.size(), 2u);
    EnemyMonster& a = *es().spawned_enemy[0];
    EnemyMonster& b = *es().spawned_enemy[1];
    hud.add_component<BossBarIntro>()._pM = &pm();
    // Emptied first, so the full bar checked below can only come from setBoss.
    fill.set_fill_amount(0);
    pm().setBoss(a.handle_as<EnemyMonster>());
    EXPECT_FLOAT_EQ(fill.fill_amount(), 1.0f);  // a fresh boss fills its bar at once
    // The second boss joins the first instead of replacing it, as the shared sum below shows.
    pm().setBoss(b.handle_as<EnemyMonster>());
    EXPECT_TRUE(hud.active_self());
    EXPECT_FALSE(frame.active_self());  // the frame follows its intro beat
    app.step_seconds(0.7f);
    EXPECT_TRUE(frame.active_self());
    a.max_hp = 100;
    a.current_hp = 50;
    b.max_hp = 300;
    b.current_hp = 250;
    pm().boss_refreshHP();
    // Summed hit points over summed maximums: (50 + 250) / (100 + 300) = 0.75. Averaging the two
    // bosses' own ratios would give about 0.67.
    EXPECT_FLOAT_EQ(fill.fill_amount(), 0.75f);
    app.step_frames(1, 0.05f);
    EXPECT_FLOAT_EQ(delayed.fill_amount(), 1.0f);  // still within its 0.1 s delay
    // Twelve more frames bring the time since the refresh to 0.65 s, enough for the delay and the
    // slide from 1 to 0.75.
    app.step_frames(12, 0.05f);
    EXPECT_FLOAT_EQ(delayed.fill_amount(), 0.75f);
    EXPECT_FALSE(pm().boss_hp_change_flag);

    // Clearing the field must also forget the bosses and hide both bar and frame, so the next boss
    // can start its intro from the hidden state.
    pm().clear_field_objs();
    EXPECT_TRUE(pm().boss_obj.empty());
    EXPECT_FALSE(hud.active_self());
    EXPECT_FALSE(frame.active_self());
}

}  // namespace
}  // namespace chipstorm
