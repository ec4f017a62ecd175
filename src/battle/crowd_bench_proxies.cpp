/*
 * Counts the monster circles whose fat box changed between two readings of a Box2D world. before()
 * stores each box under its fixture, the caller steps the world, and after() walks the broad phase
 * again and compares. Both readings go through the same walk and filter, so they select proxies by
 * the same rule.
 */
#include "battle/crowd_bench_proxies.hpp"

#include <box2d/box2d.h>

#include "battle/crowd_bench_shape.hpp"
#include "combat/battle_layers.hpp"

namespace chipstorm {

namespace {

// Every monster proxy of the broad phase with its fat box.
template <class F>
void each_monster_proxy(const b2World& m_world, F&& m_visit) {
    const b2BroadPhase& bp = m_world.GetContactManager().m_broadPhase;
    struct Visit {
        const b2BroadPhase& bp;
        F& visit;
        bool QueryCallback(int32 m_proxy) {
            const auto* fp = static_cast<const b2FixtureProxy*>(bp.GetUserData(m_proxy));
            if (fp && solid_circle_on(*fp->fixture, layer_monster))
                visit(fp->fixture, bp.GetFatAABB(m_proxy));
            return true;
        }
    } walk{bp, m_visit};
    b2AABB all;
    all.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
    all.upperBound.Set(b2_maxFloat, b2_maxFloat);
    bp.Query(&walk, all);
}

// Exact float comparison is enough here, since a proxy the broad phase leaves alone keeps its
// stored box unchanged.
bool same_box(const b2AABB& m_a, const b2AABB& m_b) {
    return m_a.lowerBound.x == m_b.lowerBound.x && m_a.lowerBound.y == m_b.lowerBound.y &&
           m_a.upperBound.x == m_b.upperBound.x && m_a.upperBound.y == m_b.upperBound.y;
}

}  // namespace

void ProxyMoves::before(const b2World& m_world) {
    fat_.clear();
    each_monster_proxy(m_world, [this](const b2Fixture* m_f, const b2AABB& m_box) { fat_[m_f] = m_box; });
}

int ProxyMoves::after(const b2World& m_world) const {
    int moved = 0;
    each_monster_proxy(m_world, [this, &moved](const b2Fixture* m_f, const b2AABB& m_box) {
        const auto it = fat_.find(m_f);
        // A monster made since before() has no old box and does not count as a move.
        if (it != fat_.end() && !same_box(it->second, m_box)) ++moved;
    });
    return moved;
}

}  // namespace chipstorm
