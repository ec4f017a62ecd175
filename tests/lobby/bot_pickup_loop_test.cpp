// The bot on the real game scene plays by its policy file: from PLAY on the home
// tab, a box and a large ruby beside the robot are taken, the box's artifact offer
// is answered through its own button, and a level-up takes the item the policy
// ranks first.

#include "battle/play_manager.hpp"
#include "battle/sim_bot_policy.hpp"
#include "lobby/loop_bot.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class BotPickupLoop : public StandingBotScene {};

TEST_F(BotPickupLoop, TheBotOpensABoxAndPicksUpARubyThenPlaysOn) {
    start();
    LoopBot bot(app.scene());
    ASSERT_TRUE(bot_until(
        bot, [&] { return play().player1_obj.get() != nullptr; }, 5));
    const engine::Vec3 robot = play().player1_obj->transform().position();
    play().spawn_box(robot + engine::Vec3{4.5f, 4.0f, 0});
    play().spawn_ruby2_obj(robot + engine::Vec3{-5.0f, -3.5f, 0});
    const auto& snap = lobby->dM->myPlayerData.player1_data;
    const std::size_t artifacts = snap.artifact_list.size();
    const int rubies = snap.got_ruby;

    ASSERT_TRUE(bot_until(
        bot, [&] { return play().box_opened_ptr->child_count() > 0; }, 20));
    ASSERT_TRUE(bot_until(
        bot, [&] { return snap.artifact_list.size() > artifacts && !play().pause_flag; }, 10));
    EXPECT_EQ(bot.last_tap(), "MurvaneManager/Canvas/new_artifact_panel/popup/take_btn");
    EXPECT_TRUE(bot_until(
        bot, [&] { return snap.got_ruby >= rubies + 5; }, 20));
    EXPECT_TRUE(play().play_flag);
}

TEST_F(BotPickupLoop, ALevelUpTakesTheItemThePolicyRanksFirst) {
    start();
    LoopBot bot(app.scene());
    const SimBotPolicy policy = SimBotPolicy::load(app.resources());
    for (int offer = 0; offer < 3; ++offer) {
        ASSERT_TRUE(bot_until(
            bot, [&] { return play().levelup_shown(); }, 120));
        int best = play().levelup_select_index[0];
        for (int i = 1; i < play().levelup_shown_count(); ++i)
            if (policy.rank(play().levelup_select_index[i]) < policy.rank(best))
                best = play().levelup_select_index[i];
        const auto& levels = lobby->dM->myPlayerData.player1_data.chipset_level;
        const int before = levels[static_cast<std::size_t>(best)];
        ASSERT_TRUE(bot_until(
            bot, [&] { return !play().levelup_shown(); }, 10));
        EXPECT_EQ(levels[static_cast<std::size_t>(best)], before + 1) << "offer " << offer;
    }
}

}  // namespace
}  // namespace chipstorm::lobby_test
