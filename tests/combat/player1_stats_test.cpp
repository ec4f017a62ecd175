// Derived stats and live gun values from a small record on the fixture tables.

#include <gtest/gtest.h>

#include "combat/player1_buff_calc.hpp"
#include "data/identifiers.hpp"
#include "player1_tables.hpp"

namespace {

using chipstorm::Player1BuffCalc;

class StatsFixture : public ::testing::Test {
protected:
    std::unique_ptr<chipstorm::DataManager> dm = player1_test::load_tables();
    chipstorm::PlayerData& player = dm->myPlayerData;
    chipstorm::Player1Data& run = dm->myPlayerData.player1_data;

    void SetUp() override {
        player.bernard_version = 1;
        player.stat_level[STAT_ID_HP] = 2;     // 300
        player.stat_level[STAT_ID_DEF] = 1;    // 5
        player.stat_level[STAT_ID_D_DEF] = 2;  // 90
        player.stat_level[STAT_ID_MOVE] = 2;   // 90
        player.chipset_grade[0] = 2;           // ATK_SPEED 30, HP 10
        player.chipset_plus[0] = 2;
        player.chipset_grade[3] = 1;  // big battery, its grade adds HP 5
        player.chipset_plus[3] = 2;
        run.chipset_level[0] = 1;
        run.chipset_level[3] = 2;
        run.artifact_list = {0, 1, 0};  // DEF 3.5 twice; HP 10 and DISTANCE_DEF 50
        run.event_buff_list = {{chipstorm::ITEM_OPTION_ID::DEF, 2},
                               {chipstorm::ITEM_OPTION_ID::ALL_ATK_SPEED, 40}};
        player.placed_drones[0].drones = {10, 6, -2};
        player.current_placed_drone = 10;
        player.drone_grade[10] = 2;
        player.drone_plus[10] = 3;
        player.drone_grade[6] = 0;
    }

    static constexpr int STAT_ID_HP = chipstorm::STAT_ID::HP;
    static constexpr int STAT_ID_DEF = chipstorm::STAT_ID::DEF;
    static constexpr int STAT_ID_D_DEF = chipstorm::STAT_ID::D_DEF;
    static constexpr int STAT_ID_MOVE = chipstorm::STAT_ID::MOVE_SPEED;
};

TEST_F(StatsFixture, DerivedStatsFollowEveryContribution) {
    Player1BuffCalc calc(*dm, player, run);
    chipstorm::Player1Stats s;
    s.max_hp = calc.get_max_hp();
    calc.refresh_stats(s);
    struct Case {
        const char* name;
        float actual;
        float expected;
    };
    const Case cases[] = {
        // 300 + version 50 + trunc(300 x (HP options 25 + battery 20 + 10% x 2 plus of 10) %)
        {"max_hp", s.max_hp, 491.0f},
        // version 7 + stat 5 + trunc(3.5 + 3.5 + event 2)
        {"def", static_cast<float>(s.def), 21.0f},
        {"d_def capped at 100 %", s.d_def, 1.0f},
        {"move_speed", s.move_speed, 0.9f * 2.4f + 5.123f},
        // version 0.1 + armour drone grade 2 (14 %) + 10 % of grade 0 per plus (3 x 1 %)
        {"ailment_resist", s.ailment_resist, 0.27f},
        {"turret_buff_lifetime (drone 6)", s.turret_buff_lifetime, 0.05f},
        {"atk_speed_buff", s.atk_speed_buff, 40.0f},
        {"crt_atk", s.crt_atk, 1.5f},
        {"heal_buff", s.heal_buff, 0.2f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.name;
}

TEST_F(StatsFixture, PassiveBonusNeedsItsGradeAndLevel) {
    // The turret overkit shares the battery's rows here; only its grade rule differs.
    const int overkit = chipstorm::CHIPSET_ID::TURRET_OVERKIT;
    dm->chipsetInformData.chipsets.resize(overkit + 1);
    dm->chipsetInformData.chipsets[overkit] = dm->chipsetInformData.chipsets[3];
    struct Case {
        int chipset;
        int grade;
        int level;
        float expected;
    };
    const Case cases[] = {{3, 1, 2, 22.0f}, {3, 0, 2, 22.0f},       {3, -1, 2, 0.0f},
                          {3, 1, 0, 0.0f},  {overkit, 1, 2, 22.0f}, {overkit, 0, 2, 0.0f}};
    for (const Case& c : cases) {
        player.chipset_grade[c.chipset] = c.grade;
        player.chipset_plus[c.chipset] = 2;
        run.chipset_level[c.chipset] = c.level;
        EXPECT_FLOAT_EQ(Player1BuffCalc(*dm, player, run).passive_bonus(c.chipset), c.expected)
            << "chipset " << c.chipset << " grade " << c.grade << " level " << c.level;
    }
}

TEST_F(StatsFixture, DefaultGunLiveValues) {
    Player1BuffCalc calc(*dm, player, run);
    chipstorm::Player1Stats s;
    s.max_hp = calc.get_max_hp();
    calc.refresh_stats(s);
    std::vector<chipstorm::ChipsetLiveData> live(100);
    chipstorm::CircleBulletState circle;
    calc.refreshChipsetLiveData(s, live, circle);
    // Grade 30 + robot 40 attack speed is capped at 60: 1.0 s becomes 0.4 s.
    EXPECT_NEAR(live[0].chipset_target_timer, 0.4f, 1e-5f);
    // Damage 10 plus 10 % of the level-1 damage per plus level.
    EXPECT_EQ(live[0].atk_dmg, 12);
    EXPECT_FLOAT_EQ(live[0].atk_range, 8.0f);
    EXPECT_FALSE(live[0].piercing_flag);
    // A passive chipset (no timer) keeps its entry.
    EXPECT_EQ(live[3].atk_dmg, 0);

    player.chipset_grade[0] = 3;  // the third grade brings piercing
    calc.refreshChipsetLiveData(s, live, circle);
    EXPECT_TRUE(live[0].piercing_flag);
}

}  // namespace
