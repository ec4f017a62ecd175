#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "battle/crowd_bench_proxies.hpp"
#include "battle/crowd_bench_shape.hpp"
#include "combat/battle_layers.hpp"

namespace {

struct Circle {
    float x, y, radius;
    int layer;
    bool sensor;
};

// A world as the engine builds it: each fixture's filter category holds its layer index.
b2Body* add_circle(b2World& m_world, const Circle& m_c) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(m_c.x, m_c.y);
    b2Body* body = m_world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = m_c.radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = m_c.sensor;
    fd.filter.categoryBits = static_cast<uint16>(m_c.layer);
    fd.filter.maskBits = 0xFFFF;
    body->CreateFixture(&fd);
    return body;
}

}  // namespace

// The crowd's shape judges solver settings: an overlap read from the wrong pairs (sensors, other
// layers, the robot's trigger) or a depth measured between the wrong points would hide a crowd
// packed visibly tighter.
TEST(CrowdShape, OverlapsAndSpreadComeFromTheSolidCirclesOnly) {
    using chipstorm::layer_monster;
    using chipstorm::layer_pickup;
    using chipstorm::layer_player;
    b2World world(b2Vec2(0, 0));
    const std::vector<Circle> circles = {
        {0, 0, 0.5f, layer_player, false},       // the robot
        {0, 0, 2.0f, layer_player, true},        // its trigger reaches every monster below
        {0.8f, 0, 0.42f, layer_monster, false},  // 0.12 into the robot
        {4, 0, 0.42f, layer_monster, false},     // 0.1 into the next
        {4.74f, 0, 0.42f, layer_monster, false},
        {5.44f, 0, 0.42f, layer_monster, false},   // 0.14 into the one before
        {5.44f, 0.5f, 0.3f, layer_monster, true},  // a monster's sensor area, no solid pair
        {6, 0, 0.3f, layer_pickup, false},         // a solid circle on another layer
    };
    for (const Circle& c : circles) add_circle(world, c);
    world.Step(0, 8, 3);  // contacts found and updated, nothing moves
    const chipstorm::CrowdShape s = chipstorm::measure_crowd_shape(world);
    EXPECT_EQ(s.monsters, 4);
    EXPECT_EQ(s.touching, 2);
    EXPECT_NEAR(s.mean_depth, 0.12, 1e-5);
    EXPECT_NEAR(s.max_depth, 0.14, 1e-5);
    EXPECT_NEAR(s.robot_depth, 0.12, 1e-5);
    EXPECT_NEAR(s.mean_radius, (0.8 + 4 + 4.74 + 5.44) / 4, 1e-5);
    EXPECT_NEAR(s.outer_radius, 5.44, 1e-5);  // nine in ten of four: all of them
}

// A proxy is put back into the tree only when its body leaves its fat box; counting every moved
// body, or none, would misread what the broad phase does.
TEST(CrowdShape, ProxyMovesCountOnlyMonstersThatLeftTheirFatBox) {
    struct Move {
        float dx;
        int layer;
        int moved;
    };
    const std::vector<Move> moves = {
        {0.05f, chipstorm::layer_monster, 0},  // inside Box2D's 0.1 margin
        {0.5f, chipstorm::layer_monster, 1},
        {0.5f, chipstorm::layer_player, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.dx);
        b2World world(b2Vec2(0, 0));
        b2Body* body = add_circle(world, {0, 0, 0.42f, m.layer, false});
        add_circle(world, {10, 0, 0.42f, chipstorm::layer_monster, false});  // stays put
        chipstorm::ProxyMoves proxies;
        proxies.before(world);
        body->SetTransform(b2Vec2(m.dx, 0), 0);
        EXPECT_EQ(proxies.after(world), m.moved);
    }
}
