/*
 * Turns physics queries into a stick direction: living monsters close by push the robot away, and
 * the best-scored object pulls it, or the nearest monster does when nothing pushes. The first
 * stick() reads position and health from PlayManager and hands them to the second. That one must
 * fill monsters_ before choose() runs, because danger() reads it. Both overlap queries share
 * found_, so choose() overwrites the monster results.
 */
#include "battle/battle_bot.hpp"

#include <algorithm>
#include <cmath>

#include "battle/play_manager.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

namespace {

bool alive(const engine::Collider2D& m_c) {
    const auto* m = m_c.game_object().get_component<EnemyMonster>();
    return m && !m->die_flag;
}

float segment_distance(engine::Vec2 m_p, engine::Vec2 m_a, engine::Vec2 m_b) {
    const engine::Vec2 ab = m_b - m_a;
    const float len2 = ab.sqr_length();
    // Clamping keeps the nearest point on the segment. From (0, 0) to (4, 0) with the point at (6,
    // 1), t is 24 / 16, cut to 1, and the distance is about 2.24. A segment of no length measures
    // to its start.
    const float t = len2 > 0 ? std::clamp(engine::dot(m_p - m_a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return engine::distance(m_p, m_a + ab * t);
}

}  // namespace

engine::Vec2 BattleBot::stick(PlayManager& m_pm) {
    target_ = nullptr;
    if (!m_pm.player1_obj) return {};
    // Missing player data or a max_hp of 0 counts as full health.
    float hp_fraction = 1.0f;
    if (const Player1* p1 = m_pm._player1.get(); p1 && p1->max_hp > 0 && p1->p1_data)
        hp_fraction = p1->p1_data->current_hp / p1->max_hp;
    return stick(engine::PhysicsWorld::of(m_pm.scene()), m_pm.player1_obj->transform().position(),
                 hp_fraction);
}

// Each monster near the way there counts, the more the closer it stands to it.
float BattleBot::danger(engine::Vec2 m_from, engine::Vec2 m_to) const {
    if (policy.danger_radius <= 0) return 0;
    float sum = 0;
    for (const engine::Vec2 m : monsters_) {
        const float d = segment_distance(m, m_from, m_to);
        // With a radius of 4, a monster 1 away from the path adds 0.75 and one 3 away adds 0.25.
        if (d < policy.danger_radius) sum += 1.0f - d / policy.danger_radius;
    }
    return sum;
}

const BattleBot::Candidate* BattleBot::choose(engine::PhysicsWorld& m_world, engine::Vec2 m_at,
                                              float m_hp_fraction) {
    candidates_.clear();
    if (policy.look_radius <= 0) return nullptr;
    m_world.overlap_circle(m_at, policy.look_radius,
                           engine::layer_bit(layer_pickup) | engine::layer_bit(layer_field), found_);
    for (const engine::Collider2D* c : found_) {
        const engine::GameObject& obj = c->game_object();
        if (!c->enabled() || !obj.active_in_hierarchy()) continue;
        const float worth = policy.worth_of_tag(obj.tag());
        if (worth <= 0) continue;
        // Tags listed in when_hurt are passed over until health drops below hurt_below.
        if (m_hp_fraction >= policy.hurt_below &&
            std::find(policy.when_hurt.begin(), policy.when_hurt.end(), obj.tag()) != policy.when_hurt.end())
            continue;
        const engine::Vec2 at = obj.transform().position().xy();
        // A worth of 10 at distance 4 with a distance_cost of 0.5 scores 10 / 3, about 3.33.
        const float score = worth / (1.0f + policy.distance_cost * engine::distance(at, m_at));
        if (score > policy.min_score) candidates_.push_back({&obj, at, score});
    }
    // The overlap's order repeats, and so does a stable sort of it.
    const auto better = [](const Candidate& a, const Candidate& b) { return a.score > b.score; };
    // Only the best few go on to the danger check, which loops over all the monsters for each one.
    // A negative setting counts as 0.
    const auto keep = std::min(candidates_.size(), static_cast<std::size_t>(std::max(policy.considered, 0)));
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(keep),
                      candidates_.end(), better);
    const Candidate* best = nullptr;
    // Starting at min_score lets danger rule out every candidate, and the result is then null. The
    // pointer returned leads into candidates_, so it holds only until the next call.
    float best_score = policy.min_score;
    for (std::size_t i = 0; i < keep; ++i) {
        const float score = candidates_[i].score - policy.danger_cost * danger(m_at, candidates_[i].at);
        if (score > best_score) {
            best_score = score;
            best = &candidates_[i];
        }
    }
    return best;
}

// Kiting: away from monsters closer than flee_radius; with none that close, towards the
// nearest living one until it is approach_distance away, then stand and shoot. A field
// object worth the detour pulls the robot on (the close ones still push). Lean back in
// near the arena's edge.
engine::Vec2 BattleBot::stick(engine::PhysicsWorld& m_world, engine::Vec3 m_at, float m_hp_fraction) {
    target_ = nullptr;
    const engine::Vec2 at{m_at.x, m_at.y};
    // An object can lie look_radius away and a monster danger_radius beyond it still threatens the
    // path: 10 and 3 give 13, unless flee_radius is larger.
    const float seen = std::max(policy.flee_radius, policy.look_radius + policy.danger_radius);
    m_world.overlap_circle(at, seen, engine::layer_bit(layer_monster), found_);
    monsters_.clear();
    engine::Vec2 move{};
    const float flee2 = policy.flee_radius * policy.flee_radius;
    for (const engine::Collider2D* c : found_) {
        if (!alive(*c)) continue;
        const engine::Vec3 p = c->game_object().transform().position();
        monsters_.push_back({p.x, p.y});
        const float dx = m_at.x - p.x;
        const float dy = m_at.y - p.y;
        // Monsters farther off do not push, but they are already in monsters_ for danger().
        if (dx * dx + dy * dy >= flee2) continue;
        // Dividing by the squared distance gives a push of 1 / distance: 0.5 at 2 units, 2 at half
        // a unit. The floor prevents a division by zero when both stand on one spot.
        const float d2 = std::max(dx * dx + dy * dy, 0.01f);
        move.x += dx / d2;
        move.y += dy / d2;
    }
    if (const Candidate* goal = choose(m_world, at, m_hp_fraction)) {
        target_ = goal->obj;
        const engine::Vec2 to = goal->at - at;
        const float d = to.length();
        // The pull has length seek_weight at any distance; it is left out on top of the goal,
        // where there is no direction.
        if (d > 1e-4f) move += to * (policy.seek_weight / d);
    } else if (move.x == 0 && move.y == 0) {
        if (const engine::Collider2D* c =
                m_world.nearest(at, 60.0f, engine::layer_bit(layer_monster), alive)) {
            const engine::Vec3 p = c->game_object().transform().position();
            const engine::Vec2 to{p.x - m_at.x, p.y - m_at.y};
            const float d = std::sqrt(to.x * to.x + to.y * to.y);
            // Standing still returns at once, so the edge pull below does not move a robot that is
            // in range.
            if (d > policy.approach_distance)
                move = {to.x / d, to.y / d};
            else
                return {};
        } else {
            // With no living monster within 60 units, the robot heads back towards the origin.
            move = {-m_at.x * 0.05f, -m_at.y * 0.05f};
        }
    }
    // Grows with the distance from the origin, so it is weak in the middle and strong far out.
    move.x -= m_at.x * policy.edge_pull;
    move.y -= m_at.y * policy.edge_pull;
    const float len = std::sqrt(move.x * move.x + move.y * move.y);
    // The result has length 1, or is zero when the pushes and pulls cancel out.
    return len > 1e-4f ? engine::Vec2{move.x / len, move.y / len} : engine::Vec2{};
}

}  // namespace chipstorm
