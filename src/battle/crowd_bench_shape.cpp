/*
 * Measures how tightly a crowd is packed in one physics world, and averages such measurements over
 * frames. The body list is walked first, because the contact pass needs the robot's circle to tell
 * robot contacts from monster pairs; distances to the robot come last. The tally only adds up in
 * add() and divides a copy in summary(), so it can be read midway and still go on.
 */
#include "battle/crowd_bench_shape.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/battle_layers.hpp"

namespace chipstorm {

bool solid_circle_on(const b2Fixture& m_fixture, int m_layer) {
    return !m_fixture.IsSensor() && m_fixture.GetFilterData().categoryBits == m_layer &&
           m_fixture.GetType() == b2Shape::e_circle;
}

namespace {

b2Vec2 circle_centre(const b2Fixture& m_fixture) {
    const auto& circle = static_cast<const b2CircleShape&>(*m_fixture.GetShape());
    return b2Mul(m_fixture.GetBody()->GetTransform(), circle.m_p);
}

// Radii of 0.5 and 0.5 with centres 0.8 apart give an overlap of 0.2; the result is negative when
// the circles are apart.
double circle_overlap(const b2Fixture& m_a, const b2Fixture& m_b) {
    const double gap = b2Distance(circle_centre(m_a), circle_centre(m_b));
    return m_a.GetShape()->m_radius + m_b.GetShape()->m_radius - gap;
}

}  // namespace

CrowdShape measure_crowd_shape(const b2World& m_world) {
    CrowdShape s;
    const b2Fixture* robot = nullptr;
    std::vector<const b2Fixture*> monsters;
    for (const b2Body* body = m_world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (solid_circle_on(*f, layer_monster)) monsters.push_back(f);
            if (solid_circle_on(*f, layer_player)) robot = f;
        }
    }
    for (const b2Contact* c = m_world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        // A contact lists its two fixtures in either order, so the robot is moved to the first
        // place and one test below covers both.
        if (b == robot) std::swap(a, b);
        const bool b_monster = solid_circle_on(*b, layer_monster);
        if (a == robot && b_monster) {
            s.robot_depth = std::max(s.robot_depth, circle_overlap(*a, *b));
        } else if (b_monster && solid_circle_on(*a, layer_monster)) {
            // A pair still flagged as touching can have been pushed apart by the solver; it then
            // counts as a pair of depth 0 instead of lowering the mean.
            const double d = std::max(0.0, circle_overlap(*a, *b));
            ++s.touching;
            s.mean_depth += d;
            s.max_depth = std::max(s.max_depth, d);
        }
    }
    if (s.touching > 0) s.mean_depth /= s.touching;
    s.monsters = static_cast<int>(monsters.size());
    if (robot && !monsters.empty()) {
        const b2Vec2 at = robot->GetBody()->GetPosition();
        std::vector<double> r;
        r.reserve(monsters.size());
        for (const b2Fixture* m : monsters) r.push_back(b2Distance(m->GetBody()->GetPosition(), at));
        for (double d : r) s.mean_radius += d;
        s.mean_radius /= static_cast<double>(r.size());
        // Nine tenths of the count, rounded up, as a zero-based index: 10 monsters give 99 / 10 -
        // 1 = 8, the ninth nearest, and a single monster gives index 0. nth_element puts just that
        // value in place without a full sort.
        const auto nine_tenths = r.begin() + static_cast<long>((r.size() * 9 + 9) / 10 - 1);
        std::nth_element(r.begin(), nine_tenths, r.end());
        s.outer_radius = *nine_tenths;
    }
    return s;
}

void CrowdShapeTally::add(const CrowdShape& m_shape) {
    sum_.monsters += m_shape.monsters;
    sum_.touching += m_shape.touching;
    sum_.mean_depth += m_shape.mean_depth;
    sum_.max_depth = std::max(sum_.max_depth, m_shape.max_depth);
    sum_.robot_depth = std::max(sum_.robot_depth, m_shape.robot_depth);
    sum_.mean_radius += m_shape.mean_radius;
    sum_.outer_radius += m_shape.outer_radius;
    sum_.proxy_moves += m_shape.proxy_moves;
    ++frames_;
}

// Every frame weighs the same in the means, one without touching pairs adding a depth of 0. The
// counts of monsters and touching pairs are integers, so their means are cut to whole numbers.
CrowdShape CrowdShapeTally::summary() const {
    if (frames_ == 0) return {};
    CrowdShape s = sum_;
    s.monsters /= frames_;
    s.touching /= frames_;
    s.mean_depth /= frames_;
    s.mean_radius /= frames_;
    s.outer_radius /= frames_;
    s.proxy_moves /= frames_;
    return s;
}

}  // namespace chipstorm
