// A boss fight on the real game scene: PLAY on the home tab, the bot playing the
// fourth chapter until its boss comes with the boss bar and uses its sweeping
// volleys and marked charges on the robot, then the boss down and the chapter won.

#include <functional>

#include "battle/play_manager.hpp"
#include "combat/enemy_monster.hpp"
#include "data/monster_skill_rules.hpp"
#include "lobby/loop_bot.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

constexpr int kChapter = 3;  // the Neon Serpent: sweeping volleys and marked charges

class BossSkills : public StandingBotScene {
protected:
    const SkillTally::Entry& tally(int m_type) { return play().skill_tally.by_type[m_type]; }
};

TEST_F(BossSkills, TheChaptersBossUsesItsSkillsOnTheRobotUntilItFalls) {
    PlayerData record;
    record.tut_state = 1;
    for (int c = 0; c <= kChapter; ++c) record.chapter_opened[c] = c < kChapter ? 9 : 1;
    record.current_chapter = kChapter;
    seed(record);
    start();
    EXPECT_EQ(text("Canvas/mainPanel/pages/page_home/chapter_header"), "Chapter 4");
    LoopBot bot(app.scene());
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/mainPanel/pages/page_home/play_btn");

    ASSERT_TRUE(bot_until(
        bot, [&] { return !play().boss_obj.empty(); }, 600))
        << "the boss wave came";
    EXPECT_TRUE(play().boss_ui_obj && play().boss_ui_obj->active_self()) << "with the boss bar";
    EXPECT_EQ(play().boss_obj.front()->my_monster_inform.id, 1000 + kChapter);
    ASSERT_TRUE(bot_until(
        bot,
        [&] { return tally(skill_type::SWEEP_VOLLEY).used > 0 && tally(skill_type::MARKED_CHARGE).used > 0; },
        120));
    ASSERT_TRUE(bot_until(
        bot, [&] { return tally(skill_type::SWEEP_VOLLEY).dmg + tally(skill_type::MARKED_CHARGE).dmg > 0; },
        120))
        << "the boss's skills reached the robot";

    for (const auto& boss : std::vector(play().boss_obj))
        if (boss) boss->dmg_event(boss->current_hp + 1000, false, false, 0, 0, 0);
    ASSERT_TRUE(bot_until(
        bot, [&] { return shown("Canvas/playPanel/chapter_clear_panel"); }, 30));
    EXPECT_TRUE(play().clear_flag);
}

}  // namespace
}  // namespace chipstorm::lobby_test
