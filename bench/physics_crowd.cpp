// The battle's crowd: N monsters (dynamic circles) steered at the robot every
// step and N/2 trigger bullets flying out of it, stepped through PhysicsWorld
// (transform sync and trigger delivery included) and through a bare b2World
// holding the same bodies with the same settings. A monster that reaches the
// robot is "killed" and respawned at its spawn point, as pools do, so the crowd
// keeps flowing. Second argument: 1 when monsters collide with each other (a
// packed crowd, where Box2D's solver dominates), 0 when they pass through each
// other (where our sync and trigger overhead shows most).
//
// Both variants run the same fixed number of steps after the same warm-up, so
// they measure the same stretch of the crowd's life.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

constexpr float step_dt = 0.02f;
constexpr float monster_radius = 0.4f;
constexpr float bullet_radius = 0.1f;
constexpr float monster_speed = 3.0f;
constexpr float bullet_speed = 15.0f;
constexpr float arena = 30.0f;
constexpr int warm_up_steps = 300;
constexpr float kill_radius = 2.0f;

struct Spawn {
    std::vector<b2Vec2> monsters;
    std::vector<b2Vec2> bullet_dirs;
};

Spawn spawn(int n) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    Spawn s;
    while (static_cast<int>(s.monsters.size()) < n) {
        b2Vec2 p(u(rng) * arena, u(rng) * arena);
        if (p.Length() > 5.0f) s.monsters.push_back(p);
    }
    for (int i = 0; i < n / 2; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n / 2);
        s.bullet_dirs.emplace_back(std::cos(a), std::sin(a));
    }
    return s;
}

b2Vec2 chase(b2Vec2 from) {
    b2Vec2 d = -from;
    const float len = d.Length();
    return len > 1e-4f ? (monster_speed / len) * d : b2Vec2(0.0f, 0.0f);
}

class HitCounter : public engine::Component {
public:
    void on_trigger_enter(engine::GameObject&) override { ++hits; }
    long hits = 0;
};

void BM_PhysicsWorldCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Spawn s = spawn(n);
    engine::Scene scene;
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(scene);
    constexpr int monster_layer = 8;
    constexpr int bullet_layer = 9;
    if (state.range(1) == 0) world.set_layer_collision(monster_layer, monster_layer, false);
    world.set_layer_collision(bullet_layer, bullet_layer, false);
    engine::GameObject& monster_pool = scene.create_object("monsters");
    engine::GameObject& bullet_pool = scene.create_object("bullets");
    std::vector<engine::Rigidbody2D*> monsters;
    std::vector<engine::Rigidbody2D*> bullets;
    for (const b2Vec2& p : s.monsters) {
        engine::GameObject& o = scene.create_object("monster", &monster_pool);
        o.set_layer(monster_layer);
        o.transform().set_position({p.x, p.y, 0.0f});
        auto& rb = o.add_component<engine::Rigidbody2D>(engine::BodyType::dynamic);
        rb.set_fixed_rotation(true);
        o.add_component<engine::CircleCollider2D>(monster_radius);
        monsters.push_back(&rb);
    }
    for (const b2Vec2& d : s.bullet_dirs) {
        engine::GameObject& o = scene.create_object("bullet", &bullet_pool);
        o.set_layer(bullet_layer);
        auto& rb = o.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        o.add_component<engine::CircleCollider2D>(bullet_radius).set_trigger(true);
        o.add_component<HitCounter>();
        rb.set_velocity({d.x * bullet_speed, d.y * bullet_speed});
        bullets.push_back(&rb);
    }
    auto frame = [&] {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            engine::Rigidbody2D* rb = monsters[i];
            const engine::Vec2 p = rb->position();
            if (p.sqr_length() < kill_radius * kill_radius)
                rb->transform().set_position({s.monsters[i].x, s.monsters[i].y, 0.0f});
            const b2Vec2 v = chase({p.x, p.y});
            rb->set_velocity({v.x, v.y});
        }
        for (engine::Rigidbody2D* rb : bullets)
            if (rb->position().sqr_length() > arena * arena) rb->transform().set_position({0.0f, 0.0f, 0.0f});
        world.fixed_step(step_dt);
    };
    for (int i = 0; i < warm_up_steps; ++i) frame();
    for (auto _ : state) frame();
    long hits = 0;
    for (engine::Rigidbody2D* rb : bullets) hits += rb->game_object().get_component<HitCounter>()->hits;
    state.counters["hits"] = static_cast<double>(hits);
}

void BM_BareBox2DCrowd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Spawn s = spawn(n);
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<b2Body*> monsters;
    std::vector<b2Body*> bullets;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.friction = 0.0f;
    for (const b2Vec2& p : s.monsters) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = p;
        bd.fixedRotation = true;
        b2Body* b = world.CreateBody(&bd);
        circle.m_radius = monster_radius;
        fd.density = 1.0f / (b2_pi * monster_radius * monster_radius);  // mass 1, as PhysicsWorld sets it
        fd.isSensor = false;
        fd.filter.groupIndex = state.range(1) == 0 ? -1 : 0;  // -1: never with each other
        b->CreateFixture(&fd);
        monsters.push_back(b);
    }
    for (const b2Vec2& d : s.bullet_dirs) {
        // What a kinematic trigger body runs as in PhysicsWorld (so it meets walls too).
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.gravityScale = 0.0f;
        bd.linearVelocity = bullet_speed * d;
        b2Body* b = world.CreateBody(&bd);
        circle.m_radius = bullet_radius;
        fd.density = 1.0f;
        fd.isSensor = true;
        fd.filter.groupIndex = -2;  // bullets never meet each other
        b->CreateFixture(&fd);
        bullets.push_back(b);
    }
    auto frame = [&] {
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            b2Body* b = monsters[i];
            const b2Vec2 p = b->GetPosition();
            if (p.LengthSquared() < kill_radius * kill_radius) b->SetTransform(s.monsters[i], 0.0f);
            b->SetLinearVelocity(chase(p));
        }
        for (b2Body* b : bullets)
            if (b->GetPosition().LengthSquared() > arena * arena) b->SetTransform({0.0f, 0.0f}, 0.0f);
        world.Step(step_dt, engine::PhysicsWorld::velocity_iterations,
                   engine::PhysicsWorld::position_iterations);
    };
    for (int i = 0; i < warm_up_steps; ++i) frame();
    for (auto _ : state) frame();
}

}  // namespace

namespace {
void crowd_sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"monsters", "packed"})->Unit(benchmark::kMicrosecond)->Iterations(100);
    for (int packed : {1, 0})
        for (int n : {250, 1000, 4000}) b->Args({n, packed});
}
}  // namespace

BENCHMARK(BM_PhysicsWorldCrowd)->Apply(crowd_sizes);
BENCHMARK(BM_BareBox2DCrowd)->Apply(crowd_sizes);
