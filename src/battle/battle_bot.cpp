#include "battle/battle_bot.hpp"

#include <algorithm>
#include <cmath>

#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

// Kiting: away from monsters closer than 4.5 units; with none that close, towards the
// nearest living one until it is 6 away (inside the gun's reach), then stand and shoot.
// Lean back in near the arena's edge.
engine::Vec2 bot_stick(engine::PhysicsWorld& m_world, engine::Vec3 m_at,
                       std::vector<engine::Collider2D*>& m_found) {
    const engine::Vec2 at{m_at.x, m_at.y};
    const auto alive = [](const engine::Collider2D& c) {
        const auto* m = c.game_object().get_component<EnemyMonster>();
        return m && !m->die_flag;
    };
    m_world.overlap_circle(at, 4.5f, engine::layer_bit(layer_monster), m_found);
    engine::Vec2 move{};
    for (const engine::Collider2D* c : m_found) {
        if (!alive(*c)) continue;
        const engine::Vec3 p = c->game_object().transform().position();
        const float dx = m_at.x - p.x;
        const float dy = m_at.y - p.y;
        const float d2 = std::max(dx * dx + dy * dy, 0.01f);
        move.x += dx / d2;
        move.y += dy / d2;
    }
    if (move.x == 0 && move.y == 0) {
        if (const engine::Collider2D* c =
                m_world.nearest(at, 60.0f, engine::layer_bit(layer_monster), alive)) {
            const engine::Vec3 p = c->game_object().transform().position();
            const engine::Vec2 to{p.x - m_at.x, p.y - m_at.y};
            const float d = std::sqrt(to.x * to.x + to.y * to.y);
            if (d > 6.0f)
                move = {to.x / d, to.y / d};
            else
                return {};
        } else {
            move = {-m_at.x * 0.05f, -m_at.y * 0.05f};
        }
    }
    move.x -= m_at.x * 0.02f;
    move.y -= m_at.y * 0.02f;
    const float len = std::sqrt(move.x * move.x + move.y * move.y);
    return len > 1e-4f ? engine::Vec2{move.x / len, move.y / len} : engine::Vec2{};
}

}  // namespace chipstorm
