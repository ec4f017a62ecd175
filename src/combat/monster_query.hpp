#pragma once
// Monsters found through the physics tree, never by walking the crowd: the
// nearest one (by its aim point; on equal distances the one earlier in the
// spawner's list), in widening rings, and the weakest one in reach.

#include "combat/battle_context.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

// Where the weapons aim at a monster: its targeting point, else its position.
engine::Vec2 aim_point_of(const EnemyMonster& m_monster);

EnemyMonster* nearest_monster(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_radius,
                              const CrowdContext* m_crowd, float& m_distance, bool m_flowers = false);
// Small rings first: a monster found within one is the nearest of all, and a big
// crowd usually has one close by.
EnemyMonster* nearest_monster_rings(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_radius,
                                    const CrowdContext* m_crowd, float& m_distance, bool m_flowers = false);
// Lowest current HP (below 99999) among the monsters whose aim point is within reach.
EnemyMonster* weakest_monster(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_reach);

}  // namespace chipstorm
