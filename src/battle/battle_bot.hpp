#pragma once
// The seeded autopilot of the headless tools and the bot mode: kite away from
// close monsters, close in to gun range on a far one, lean back from the edge.

#include <vector>

#include "platform/core/math.hpp"

namespace engine {
class Collider2D;
class PhysicsWorld;
}  // namespace engine

namespace chipstorm {

// The stick for a robot at m_at; m_found is scratch space kept by the caller.
engine::Vec2 bot_stick(engine::PhysicsWorld& m_world, engine::Vec3 m_at,
                       std::vector<engine::Collider2D*>& m_found);

}  // namespace chipstorm
