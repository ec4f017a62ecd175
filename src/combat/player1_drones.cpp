// The robot's set-up of its drones: one child of the battle's drone group per
// drone id of the loadout, activated and initialised in slot order. A drone the
// tables cannot serve is left out with one log line; the run plays on.

#include <algorithm>
#include <string>
#include <vector>

#include "combat/drone1.hpp"
#include "combat/drone_rules.hpp"
#include "combat/player1.hpp"
#include "data/data_manager.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {

void Player1::place_drones(const std::vector<int>& m_loadout) {
    engine::GameObject* group = _pM ? _pM->drone_group() : nullptr;
    if (!_dM) return;
    // By slot: the drone that flies there, or -1.
    std::vector<int> flying;
    for (const int d : m_loadout) {
        if (d < 0) {  // empty or locked slot
            flying.push_back(-1);
            continue;
        }
        std::string why = drone_rules::refusal(*_dM, _dM->myPlayerData, d);
        if (why.empty() && std::find(flying.begin(), flying.end(), d) != flying.end())
            why = "drone " + std::to_string(d) + " is placed twice";
        if (why.empty() && (!group || static_cast<std::size_t>(d) >= group->child_count() ||
                            !group->child(static_cast<std::size_t>(d)).get_component<Drone1>()))
            why = "drone " + std::to_string(d) + " has no battle template";
        if (!why.empty()) engine::log_error("drone left out: " + why);
        flying.push_back(why.empty() ? d : -1);
    }
    const int circle_cnt =
        static_cast<int>(std::count_if(flying.begin(), flying.end(), drone_rules::is_blade));
    int circle_index = 0;
    for (std::size_t slot = 0; slot < flying.size(); ++slot) {
        const int d = flying[slot];
        if (d < 0) continue;
        engine::GameObject& drone = group->child(static_cast<std::size_t>(d));
        drone.set_active(true);
        drone.get_component<Drone1>()->init_drone(d, this, static_cast<int>(slot), circle_index, circle_cnt);
        if (drone_rules::is_blade(d)) ++circle_index;
    }
}

}  // namespace chipstorm
