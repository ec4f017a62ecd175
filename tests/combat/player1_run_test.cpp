// The robot through a run: set-up HP, pick-ups, repair, the HP bar and dialog lines.

#include <gtest/gtest.h>

#include "combat/player1_rules.hpp"
#include "data/identifiers.hpp"
#include "platform/ui/text.hpp"
#include "player1_test_util.hpp"

namespace {

// Checks the robot outside combat: the HP it starts with, chipset values after set-up, pick-ups,
// repair over time, the HP bar and the dialog. Starting values go into the record or the run data
// before spawn_robot, since initPlayer1 works from them. Tests then call the robot directly, or
// step the app where a timer or routine has to advance.
class Player1Run : public player1_test::RobotFixture {};

TEST_F(Player1Run, SetUpKeepsSavedHpOnlyForAResumedRun) {
    struct Case {
        const char* name;
        int level;
        bool revive;
        float expected_hp;
    };
    const Case cases[] = {
        {"new run", 1, false, 100},
        {"resumed at level 2 keeps its HP", 2, false, 40},
        {"revival starts full", 5, true, 100},
    };
    for (const Case& c : cases) {
        battle.level = c.level;
        // 40 differs from the full 100, so the result tells a kept value from a refill. It is
        // written again for each case because set-up may have replaced it.
        run().current_hp = 40;
        chipstorm::Player1& robot = spawn_robot(c.revive);
        EXPECT_FLOAT_EQ(run().current_hp, c.expected_hp) << c.name;
        EXPECT_FLOAT_EQ(robot.invincible_time, 3.6f) << c.name;
        app.scene().destroy(robot.game_object());
        app.step_frames(1);
    }
}

TEST_F(Player1Run, FirstRefreshUsesTheChipsetsBaseTypeFormula) {
    // A shield's cool-down grows with its COOL_TIME option (10 s with 20 gives 12 s);
    // the gun's attack-speed formula would leave it at 10.
    record().chipset_grade[4] = 1;
    run().chipset_level[4] = 1;
    chipstorm::Player1& robot = spawn_robot();
    EXPECT_EQ(robot.chipset_live_data[4].chipset_type, chipstorm::CHIPSET_TYPE::SHIELD);
    EXPECT_FLOAT_EQ(robot.chipset_live_data[4].chipset_target_timer, 12.0f);
}

TEST_F(Player1Run, PickUpsByTag) {
    struct Case {
        const char* tag;
        float expected_heal;
        int expected_rubies;
    };
    // The medikit heals the medikit stat's value (20), twice for the double one.
    const Case cases[] = {
        {"medikit", 20, 0}, {"medikit2", 40, 0}, {"ruby", 0, 1}, {"ruby2", 0, 5}, {"wall2", 0, 0}};
    chipstorm::Player1& robot = spawn_robot();
    // A heal buff would scale the amounts, so it is zeroed to let the plain 20 and 40 show.
    robot.heal_buff = 0;
    for (const Case& c : cases) {
        // 10 HP leaves room for the largest heal of 40, so the cap at max_hp never hides part of
        // it.
        run().current_hp = 10;
        run().got_ruby = 0;
        engine::GameObject& item = app.scene().create_object(c.tag);
        item.set_tag(c.tag);
        robot.on_trigger_enter(item);
        EXPECT_FLOAT_EQ(run().current_hp - 10, c.expected_heal) << c.tag;
        EXPECT_EQ(run().got_ruby, c.expected_rubies) << c.tag;
        // A picked-up item is switched off. The wall2 tag gives neither heal nor rubies, so that
        // object must stay active.
        EXPECT_EQ(item.active_self(), c.expected_heal == 0 && c.expected_rubies == 0)
            << "picked up: " << c.tag;
    }
}

TEST_F(Player1Run, RepairTicksOncePerSecondWithHealingFields) {
    record().stat_level[chipstorm::STAT_ID::HEAL_PER_SEC] = 1;  // 2 HP per second
    chipstorm::Player1& robot = spawn_robot();
    run().current_hp = 50;
    // 1.05 s goes just past one tick. The second step brings the total to 2.1 s and thus one more
    // tick: 52 + 2 + 3 = 57.
    app.step_seconds(1.05f);
    EXPECT_FLOAT_EQ(run().current_hp, 52);

    engine::GameObject& field = app.scene().create_object("healing field");
    robot.insert_healing_field_data(field.handle(), 3);
    app.step_seconds(1.05f);
    EXPECT_FLOAT_EQ(run().current_hp, 57) << "plain repair plus the field";
    robot.remove_healing_field_data(field.handle());
    EXPECT_TRUE(robot.belong_healing_fields.empty());
}

TEST_F(Player1Run, HpBarSegmentsGrowWithMaxHp) {
    struct Case {
        float max_hp;
        float steps;
    };
    // The values fit (max_hp - 200) / 13 + 8, held between 8 and 60: 213 gives 1 + 8 = 9, 100
    // would fall below 8, and 1000 would give about 69.5.
    const Case cases[] = {{100, 8}, {213, 9}, {600, 400.0f / 13 + 8}, {1000, 60}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(chipstorm::player1_rules::hp_steps(c.max_hp), c.steps) << c.max_hp;
}

TEST_F(Player1Run, DialogLinesPlayOnceInOrder) {
    dm->chapterInformData = chipstorm::chapterInformData{};
    dm->chapterInformData->chapters.push_back({0, {}, 1, 0});
    dm->gameInform = chipstorm::GameInform{};
    // Entry 1 holds two lines that point at the two dialog strings. Lines are taken out as they
    // play, which the last check sees as an empty list.
    dm->gameInform->dialog_data = {{0, {}}, {1, {{0, 0, 1}, {1, 0, 1}}}};
    dm->uILanguageData.dialog = {"Systems online.", "Here they come."};
    engine::GameObject& bubble = app.scene().create_object("bubble");
    engine::GameObject& line = app.scene().create_object("line", &bubble);
    auto& text = line.add_component<engine::Text>();

    chipstorm::Player1& robot = spawn_robot();
    // The text has to be assigned before the routine starts, since that is where the lines appear.
    robot.dialog_text = text.handle_as<engine::Text>();
    robot.start_routine(robot.next_dialog_play(true));
    app.step_seconds(0.3f);
    EXPECT_EQ(text.text(), "Systems online.");
    app.step_seconds(2.0f);
    EXPECT_EQ(text.text(), "Here they come.");
    EXPECT_TRUE(dm->gameInform->dialog_data[1].d_texts.empty()) << "each line plays once per app start";
}

}  // namespace
