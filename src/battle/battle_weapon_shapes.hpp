#pragma once
// Plain code-built weapon objects for a battle without prefabs (the headless
// tools, the crowd benchmark, most tests): the same components, layers and
// colliders as the battle templates, without art.

#include "platform/core/scene.hpp"

namespace chipstorm {

// A pool template for chipset type m_type: its bullet, its impact, or none (nullptr).
engine::GameObject* make_bullet_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type);
engine::GameObject* make_impact_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type);
// A bombardment blast (its area is the first child), a placed turret, a sniper trail.
engine::GameObject& make_blast_shape(engine::Scene& m_scene, engine::GameObject& m_parent);
engine::GameObject& make_turret_shape(engine::Scene& m_scene, engine::GameObject& m_parent, int m_type);
engine::GameObject& make_trail_shape(engine::Scene& m_scene, engine::GameObject& m_parent);
// Beams, tesla arcs, the sonic ring, the orbiting disks and drone blades with their
// layouts, and the flame cone, wired into the robot's Player1.
void add_robot_weapon_parts(engine::Scene& m_scene, engine::GameObject& m_robot);

}  // namespace chipstorm
