#pragma once
// The chipset weapons' part of a battle: per chipset id its bullet, muzzle-flash
// and impact pools, the bombardment blasts, the sniper trails and the turret
// templates, from the battle prefabs (battle/weapons/...) or, without them, plain
// shapes built in code. A chipset whose template or sprite is missing is refused
// with the reason, and the rest of the run plays.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"

namespace engine {
class PrefabLibrary;
}

namespace chipstorm {

class DataManager;
class PlayManager;

struct WeaponBuild {
    engine::Scene& scene;
    PlayManager& pm;
    const DataManager& dm;
    engine::GameObject& world;      // pools go here
    engine::GameObject& templates;  // inactive holder of templates
    engine::PrefabLibrary* prefabs = nullptr;
    std::filesystem::path sprites;  // where sprite names resolve (prefab path only)
};

void build_battle_weapons(const WeaponBuild& m_build);

// Lines for check-prefabs: every weapon chipset's missing template or sprite.
std::vector<std::string> weapon_template_problems(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                                                  const DataManager& m_dm,
                                                  const std::filesystem::path& m_sprites);

}  // namespace chipstorm
