// The robot's damage intake, healing and life steal on a stand-in battle.

#include <gtest/gtest.h>

#include "platform/render/combat_text.hpp"
#include "player1_test_util.hpp"

namespace {

// Checks how hits, heals and life steal change the robot's HP and what else they set off. Tests
// call dmg_event, healing_event or life_stolen_event directly and compare run().current_hp with
// max_hp. dmg_event returns 1 for a hit that lands and 0 for one that is ignored or blocked. Time
// is stepped only for effects that need it, such as the game over after death, the armour recharge
// and the red panel. Since invincibility swallows hits, tests clear invincible_time before a hit
// that must get through.
class Player1Damage : public player1_test::RobotFixture {
protected:
    // A robot at 100 / 100 HP with no invincibility left.
    chipstorm::Player1& ready_robot() {
        chipstorm::Player1& robot = spawn_robot();
        // Set-up leaves the robot invincible for 3.6 s, and dmg_event would return 0 until that
        // ran out.
        robot.invincible_time = 0;
        return robot;
    }
};

TEST_F(Player1Damage, DefenceAndDistanceDefence) {
    struct Case {
        const char* name;
        int damage;
        int def;
        float d_def;
        bool ranged;
        float expected_loss;
    };
    // The truncation case works out as 41 x 0.5 = 20.5, cut down to 20, which leaves 21. At the
    // distance cap the loss is 0 without defence but 1 with it.
    const Case cases[] = {
        {"defence 1000 leaves 3 of 10", 10, 1000, 0, false, 3},
        {"no defence, no cut", 10, 0, 0, false, 10},
        {"defence 10 on 100", 100, 10, 0, false, 98},
        {"distance cap, no defence: 0", 50, 0, 1.0f, true, 0},
        {"distance cap with defence still deals 1", 50, 5, 1.0f, true, 1},
        {"distance defence truncates its cut", 41, 0, 0.5f, true, 21},
        {"contact hits ignore distance defence", 40, 0, 1.0f, false, 40},
    };
    chipstorm::Player1& robot = ready_robot();
    for (const Case& c : cases) {
        run().current_hp = robot.max_hp;
        robot.def = c.def;
        robot.d_def = c.d_def;
        robot.invincible_time = 0;
        // A hit counts as landed even if it costs no HP, so the case with an expected loss of 0
        // also returns 1.
        EXPECT_EQ(robot.dmg_event(c.damage, 0, c.ranged, 0), 1) << c.name;
        EXPECT_FLOAT_EQ(robot.max_hp - run().current_hp, c.expected_loss) << c.name;
    }
}

TEST_F(Player1Damage, IgnoredHitsChangeNothing) {
    chipstorm::Player1& robot = ready_robot();
    robot.invincible_time = 2;
    EXPECT_EQ(robot.dmg_event(30, 2.0f, true, 3), 0);
    EXPECT_FLOAT_EQ(move->slow_timer, 0) << "an invincible robot is never slowed";
    EXPECT_FLOAT_EQ(robot.blind_timer, 0) << "nor blinded";
    EXPECT_FLOAT_EQ(move->stun_timer, 0) << "nor stunned";

    robot.invincible_time = 0;
    robot.dodge_rate = 101;  // every roll dodges
    EXPECT_EQ(robot.dmg_event(30, 2.0f, true, 2), 0);
    EXPECT_FLOAT_EQ(move->slow_timer, 0) << "a dodged hit slows nothing";
    EXPECT_FLOAT_EQ(move->stun_timer, 0) << "and stuns nothing";
    // Dodging is switched off again so that the next two refusals can only come from the pause and
    // play flags.
    robot.dodge_rate = 0;

    robot.invincible_time = 0;
    battle.pause_flag = true;
    EXPECT_EQ(robot.dmg_event(30, 0, false, 0), 0);
    battle.pause_flag = false;
    battle.play_flag = false;
    EXPECT_EQ(robot.dmg_event(30, 0, false, 0), 0);
    // Nothing refills HP during this test, so one check at the end covers all four ignored hits.
    EXPECT_FLOAT_EQ(run().current_hp, robot.max_hp);
}

TEST_F(Player1Damage, OneTimeLifeHeldTwiceSavesTwice) {
    // The list has to be in place before the hits: each lethal hit uses up one 15, and the
    // unrelated 0 between them must survive.
    run().artifact_list = {15, 0, 15};
    chipstorm::Player1& robot = ready_robot();
    for (int save = 0; save < 2; ++save) {
        robot.invincible_time = 0;
        EXPECT_EQ(robot.dmg_event(100000, 0, false, 0), 1);
        EXPECT_FLOAT_EQ(run().current_hp, robot.max_hp * 0.5f) << "save " << save;
        EXPECT_FLOAT_EQ(robot.invincible_time, 3.0f);
        EXPECT_TRUE(move->alive);
    }
    EXPECT_EQ(run().artifact_list, std::vector<int>{0}) << "each save removes one entry";
    robot.invincible_time = 0;
    robot.dmg_event(100000, 0, false, 0);
    EXPECT_FALSE(move->alive);
    // Invincibility is cleared once more so that the 0 returned below comes from the robot being
    // dead.
    robot.invincible_time = 0;
    EXPECT_EQ(robot.dmg_event(10, 0, false, 0), 0) << "a monster still touching the dead robot lands nothing";
    EXPECT_EQ(battle.got_rd_calls, 1);
    // The handle is taken while the robot still exists. After removal the reference may not be
    // used, but the handle reads as null.
    const engine::Handle<chipstorm::Player1> gone = robot.handle_as<chipstorm::Player1>();
    app.step_seconds(1.6f);
    EXPECT_EQ(battle.gameover_calls, 1) << "game over 1.5 s after death";
    EXPECT_EQ(gone.get(), nullptr) << "and the robot is removed";
}

TEST_F(Player1Damage, ArmourBlocksOneSlowingHitPerRecharge) {
    // The drone must be placed, current and graded before the robot spawns, because the block is
    // expected to be charged straight after set-up.
    record().placed_drones[0].drones = {10, -1, -2};
    record().current_placed_drone = 10;
    record().drone_grade[10] = 4;
    chipstorm::Player1& robot = ready_robot();
    ASSERT_TRUE(robot.shield_ar_flag) << "the block starts charged";

    // This hit has no slow time, so it passes through and leaves the charge unused for the next
    // one.
    EXPECT_EQ(robot.dmg_event(10, 0, false, 0), 1) << "only slowing hits are blocked";
    robot.invincible_time = 0;
    EXPECT_EQ(robot.dmg_event(10, 1.0f, true, 0), 0);
    EXPECT_FLOAT_EQ(robot.invincible_time, 1.0f);
    robot.invincible_time = 0;
    EXPECT_EQ(robot.dmg_event(10, 1.0f, true, 0), 1) << "not recharged yet";
    EXPECT_GT(move->slow_timer, 0);

    // Starting the timer at 29.9 and stepping 0.2 s passes the 30 s mark without playing out the
    // whole recharge.
    robot.shield_ar_timer = 29.9f;
    app.step_seconds(0.2f);
    robot.invincible_time = 0;
    EXPECT_EQ(robot.dmg_event(10, 1.0f, true, 0), 0) << "recharged after 30 s";
}

TEST_F(Player1Damage, LifeStealCurve) {
    struct Case {
        float rate;
        float expected_gain;  // on a 10 damage hit
    };
    // Gains shrink as the rate grows: the first 5 points bring 5 HP, the next 5 bring 3.5, and the
    // 10 after that only 3.15.
    const Case cases[] = {{0, 0}, {5, 5}, {10, 8.5f}, {20, 11.65f}};
    chipstorm::Player1& robot = ready_robot();
    for (const Case& c : cases) {
        // Starting at 50 of 100 leaves more room than the largest gain of 11.65, so the cap cannot
        // distort the curve.
        run().current_hp = 50;
        robot.life_stolen_event(10, c.rate);
        EXPECT_NEAR(run().current_hp - 50, c.expected_gain, 1e-4f) << "rate " << c.rate;
    }
    run().current_hp = robot.max_hp - 1;
    robot.life_stolen_event(1000, 20);
    EXPECT_FLOAT_EQ(run().current_hp, robot.max_hp) << "capped at max_hp";
}

TEST_F(Player1Damage, HealShowsWhatWentIn) {
    auto& texts = app.scene().add_system<engine::CombatText>();
    // The fixture's SetUp turns statusOn off, and this test needs the heal numbers shown.
    record().statusOn = true;
    struct Case {
        float hp;
        float amount;
        float heal_buff;
        float expected_hp;
        const char* shown;
    };
    // The buff scales the amount before the cap: 20 x 1.5 = 30 fits on top of 60, but on top of 90
    // only 10 goes in, and the text shows that 10.
    const Case cases[] = {
        {90, 50, 0, 100, "10"},
        {60, 20, 0.5f, 90, "30"},
        {90, 20, 0.5f, 100, "10"},
    };
    chipstorm::Player1& robot = ready_robot();
    for (const Case& c : cases) {
        run().current_hp = c.hp;
        robot.heal_buff = c.heal_buff;
        robot.healing_event(c.amount);
        EXPECT_FLOAT_EQ(run().current_hp, c.expected_hp);
        ASSERT_FALSE(texts.texts().empty());
        EXPECT_EQ(texts.texts().back().text, c.shown) << c.hp << " + " << c.amount;
    }
}

TEST_F(Player1Damage, FlashJudgedOnTheHitAsItCameIn) {
    struct Case {
        int damage;
        float d_def;
        bool red_panel;
    };
    // 30 % of max_hp 100 and up gives the screen flash, even when distance defence eats it all.
    const Case cases[] = {{29, 0, false}, {30, 0, true}, {30, 1.0f, true}};
    engine::GameObject& panel = app.scene().create_object("dmg_red_panel");
    battle.dmg_red_panel = panel.handle();
    chipstorm::Player1& robot = ready_robot();
    for (const Case& c : cases) {
        // The panel is switched off before each hit, so finding it active afterwards can only be
        // the work of that hit.
        panel.set_active(false);
        run().current_hp = robot.max_hp;
        robot.invincible_time = 0;
        robot.d_def = c.d_def;
        ASSERT_EQ(robot.dmg_event(c.damage, 0, true, 0), 1);
        app.step_frames(1);
        EXPECT_EQ(panel.active_self(), c.red_panel) << c.damage << " with d_def " << c.d_def;
        app.step_seconds(0.2f);
    }
}

}  // namespace
