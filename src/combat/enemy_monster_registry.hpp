#pragma once
// Prefab names of the monster components: EnemyMonster, Bullet_e, BulletSplash_e, and
// the Wall that stops monster bullets.

#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

void register_enemy_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
