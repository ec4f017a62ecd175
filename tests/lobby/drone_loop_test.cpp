// Drones and turrets on the real game scene: the record's drone loadout flies with
// the robot from PLAY on the home tab, the bot plays, the drones and a placed turret
// hurt the monsters, and the run's tally names each.

#include <functional>

#include "battle/play_manager.hpp"
#include "combat/drone1.hpp"
#include "combat/player1.hpp"
#include "combat/turret1.hpp"
#include "data/identifiers.hpp"
#include "lobby/loop_bot.hpp"
#include "standing_bot_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

class DroneLoop : public StandingBotScene {};

TEST_F(DroneLoop, TheLoadoutFliesWithTheRobotAndFights) {
    PlayerData record;
    record.tut_state = 1;
    for (int c = 0; c < 4; ++c) record.chapter_opened[c] = 9;
    record.current_chapter = 0;
    record.drone_grade[0] = 4;
    record.drone_grade[7] = 2;
    record.drone_grade[4] = 1;
    record.placed_drones[0].drones = {0, 7, 4};
    record.current_placed_drone = 10;
    record.vip_flag = true;  // the third slot is open
    ASSERT_NO_FATAL_FAILURE(start_run(record));
    for (const int d : {0, 7, 4}) {
        engine::GameObject& drone = play().drone_ptr->child(static_cast<std::size_t>(d));
        EXPECT_TRUE(drone.active_self()) << "drone " << d << " flies";
        EXPECT_NE(drone.get_component<Drone1>()->target_tr.get(), nullptr);
    }
    EXPECT_TRUE(play()._player1->drone_circle_p->active_self()) << "the blade orbits";

    // A turret chipset picked at a level-up places working turrets.
    play()._player1->p1_data->chipset_level[CHIPSET_ID::TURRET_GUN] = 3;
    lobby->dM->myPlayerData.chipset_grade[CHIPSET_ID::TURRET_GUN] = 0;
    play()._player1->refreshBuff();
    const auto dealt = [&](const std::map<int, std::int64_t>& m_tally, int m_key) {
        const auto it = m_tally.find(m_key);
        return it == m_tally.end() ? 0 : it->second;
    };
    ASSERT_TRUE(bot_until(
        bot,
        [&] {
            return dealt(play().dealt_by_drone, 0) > 0 && dealt(play().dealt_by_drone, 7) > 0 &&
                   dealt(play().dealt_by_type, CHIPSET_TYPE::TURRET_RIFLE) > 0;
        },
        90))
        << "the gun drone, the beam drone and the turret hurt the monsters";
    bool turret_seen = false;
    for (std::size_t i = 0; i < play().turret_ptr->child_count(); ++i)
        turret_seen |= play().turret_ptr->child(i).get_component<Turret1>() != nullptr;
    EXPECT_TRUE(turret_seen);
}

}  // namespace
}  // namespace chipstorm::lobby_test
