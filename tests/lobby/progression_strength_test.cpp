// What the lobby sells reaches the battle: a record grown through the real
// chipset tab and stat roulette plays a measurably stronger run than a new one.

#include "battle/battle_sim.hpp"
#include "lobby/chipset_tab_scene.hpp"
#include "lobby/stat_rules.hpp"

namespace chipstorm::lobby_test {
namespace {

class Progression : public ProgressionScene {};

TEST_F(Progression, UpgradedGunAndBoughtStatsWinMoreOfTheSameSeededRun) {
    start_with([](PlayerData& r) {
        for (int c = 0; c <= 5; ++c)
            r.chapter_opened[static_cast<std::size_t>(c)] = 1;  // 28 upgrades allowed
        r.chipset_cnt[0] = 8;                                   // grade 0 -> 1 takes 3, 1 -> 2 takes 5
        r.datachip = 12000;
    });
    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_chipsets"));
    const std::string detail = "Canvas/canvasTr/chipset_inform_panel/frame/";
    ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_chipsets/slot_frame/slot_0"));
    ASSERT_TRUE(tap(detail + "upgrade_btn"));
    ASSERT_TRUE(tap(detail + "upgrade_btn"));
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(tap(detail + "enforce_btn"));
    EXPECT_EQ(record().chipset_grade[0], 2);
    EXPECT_EQ(record().chipset_plus[0], 6);
    ASSERT_TRUE(tap(detail + "close_btn"));

    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_lab"));
    while (stat_rules::total(*lobby->dM) < stat_rules::allowance(*lobby->dM)) {
        ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_lab/buy_btn"));
        app.step_seconds(3.0f);
        ASSERT_TRUE(tap("Canvas/canvasTr/stat_result_panel/frame/ok_btn"));
    }
    EXPECT_EQ(stat_rules::total(*lobby->dM), 28);

    SimOptions options;
    options.chapter = 14;  // past what a new record survives
    options.seed = 3;
    options.bot = true;
    options.max_seconds = 900;
    const SimResult fresh = run_sim(options);
    options.player_record = reloaded();
    const SimResult grown = run_sim(options);
    // On an easy chapter both robots clear what the timetable sends and the kills tie; on this
    // one the new robot falls early, the grown one lasts longer and lands more.
    const auto landed = [](const SimResult& m_run) {
        long long sum = 0;
        for (const auto& [type, dmg] : m_run.damage) sum += dmg;
        return sum;
    };
    EXPECT_GE(grown.kills, fresh.kills);
    EXPECT_GT(landed(grown), landed(fresh) + landed(fresh) / 10);
    EXPECT_GE(grown.sim_seconds, fresh.sim_seconds);
}

}  // namespace
}  // namespace chipstorm::lobby_test
