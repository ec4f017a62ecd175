#include "combat/monster_query.hpp"

#include <algorithm>
#include <vector>

#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"

namespace chipstorm {

namespace {

// The monster a collider stands for: the first EnemyMonster of its object, as get_component
// finds it. Remembered on the collider, as components are only ever appended, the first one
// stays first while it lives.
EnemyMonster* monster_of(engine::Collider2D& m_collider) {
    engine::GameObject& obj = m_collider.game_object();
    if (engine::Component* linked = m_collider.query_link().get(); linked && &linked->game_object() == &obj)
        return static_cast<EnemyMonster*>(linked);
    auto* m = obj.get_component<EnemyMonster>();
    if (m) m_collider.set_query_link(m->handle());
    return m;
}

}  // namespace

engine::Vec2 aim_point_of(const EnemyMonster& m_monster) {
    const auto* aim = m_monster.p1_targeting_tr.get();
    return (aim ? aim->transform() : m_monster.transform()).position().xy();
}

EnemyMonster* nearest_monster(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_radius,
                              const CrowdContext* m_crowd, float& m_distance, bool m_flowers) {
    static std::vector<engine::Collider2D*> found;  // main thread only
    static std::vector<const EnemyMonster*> tied;
    m_world.overlap_circle(m_from, m_radius, engine::layer_bit(layer_monster), found);
    EnemyMonster* best = nullptr;
    float best_d = 0;
    tied.clear();
    for (engine::Collider2D* c : found) {
        if (!c->game_object().compare_tag("enemy")) continue;
        EnemyMonster* m = monster_of(*c);
        if (!m || !m->enabled() || (m->flower_state && !m_flowers) || m == best) continue;
        const float d = engine::distance(m_from, aim_point_of(*m));
        if (!best || d < best_d) {
            best = m;
            best_d = d;
            tied.clear();
        } else if (d == best_d && std::find(tied.begin(), tied.end(), m) == tied.end()) {
            tied.push_back(m);
        }
    }
    m_distance = best_d;
    if (!best || tied.empty() || !m_crowd) return best;
    tied.push_back(best);
    for (const auto& h : m_crowd->spawned_enemy)
        if (auto* m = h.get(); m && std::find(tied.begin(), tied.end(), m) != tied.end()) return m;
    return best;
}

EnemyMonster* nearest_monster_rings(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_radius,
                                    const CrowdContext* m_crowd, float& m_distance, bool m_flowers) {
    for (const float share : {0.01f, 0.05f, 0.2f, 1.0f})
        if (EnemyMonster* m =
                nearest_monster(m_world, m_from, m_radius * share, m_crowd, m_distance, m_flowers))
            return m;
    return nullptr;
}

EnemyMonster* weakest_monster(engine::PhysicsWorld& m_world, engine::Vec2 m_from, float m_reach) {
    static std::vector<engine::Collider2D*> found;  // main thread only
    // A monster's shape reaches a little past its aim point: a slightly wider query, then the
    // exact reach to the aim point.
    m_world.overlap_circle(m_from, m_reach + 0.5f, engine::layer_bit(layer_monster), found);
    EnemyMonster* best = nullptr;
    int best_hp = 99999;
    for (engine::Collider2D* c : found) {
        if (!c->game_object().compare_tag("enemy")) continue;
        EnemyMonster* m = monster_of(*c);
        if (!m || !m->enabled() || m->die_flag || m == best) continue;
        if (engine::distance(m_from, aim_point_of(*m)) > m_reach) continue;
        if (m->current_hp < best_hp) {
            best = m;
            best_hp = m->current_hp;
        }
    }
    return best;
}

}  // namespace chipstorm
