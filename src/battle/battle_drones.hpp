#pragma once
// The drones' part of a battle: one drone per drone id under the battle's drone
// group (battle/drones/drone_<id>, or plain shapes without prefabs), the robot's
// follow points when its template has none, and the behaviour of code-built
// turret templates (the prefab ones bring their own Turret1).

#include <string>
#include <vector>

#include "battle/battle_weapons.hpp"

namespace chipstorm {

void build_battle_drones(const WeaponBuild& m_build);

// Lines for check-prefabs: every drone id without a battle template.
std::vector<std::string> drone_template_problems(engine::PrefabLibrary& m_prefabs, const DataManager& m_dm);

}  // namespace chipstorm
