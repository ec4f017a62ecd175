#include "battle/crowd_bench.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "battle/battle_scenario.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "platform/core/harness.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace chipstorm {

namespace {

constexpr float kStep = 0.02f;
constexpr float kRing = 24.0f;
constexpr float kBulletSpeed = 12.0f;
constexpr uint16 kBulletBit = 0x2;
constexpr uint16 kRobotBit = 0x4;

// Monster i of n on a sunflower disc around the robot; bullet j on a ring flying outwards.
engine::Vec2 crowd_point(int m_i, int m_n) {
    const float r = kRing * std::sqrt((m_i + 0.5f) / static_cast<float>(m_n)) + 3.0f;
    const float a = static_cast<float>(m_i) * 2.3999632f;
    return {r * std::cos(a), r * std::sin(a)};
}

engine::Vec2 bullet_dir(int m_j) {
    const float a = static_cast<float>(m_j) * 0.61803f * 6.2831853f;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

struct CrowdBench::Battle {
    engine::HeadlessApp app;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    std::unique_ptr<BattleScenario> scenario;
    std::vector<engine::Rigidbody2D*> bullets;
};

struct CrowdBench::Bare {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> monsters;
    std::vector<float> speeds;
    std::vector<b2Vec2> own;
    std::vector<b2Body*> bullets;
    b2Body* robot = nullptr;
};

CrowdBench::CrowdBench(int m_monsters) : battle_(std::make_unique<Battle>()), bare_(std::make_unique<Bare>()) {
    Battle& b = *battle_;
    b.dm.LoadStaticData();
    b.scenario = std::make_unique<BattleScenario>(b.app.scene(), b.dm);
    PlayManager& pm = b.scenario->play_manager();
    EnemySpawner& es = b.scenario->spawner();
    pm.play_flag = true;
    pm.make_player1(false, false);
    pm.set_pause(false);
    for (int i = 0; i < m_monsters; ++i) {
        auto& at = b.app.scene().create_object("at");
        const engine::Vec2 p = crowd_point(i, m_monsters);
        at.transform().set_position({p.x, p.y, 0});
        es.SpawnMonster(i % 2, at.handle(), {});
    }
    for (int j = 0; j < m_monsters / 2; ++j) {
        auto& bullet = b.app.scene().create_object("bullet");
        bullet.set_layer(layer_pbullet);
        auto& rb = bullet.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        bullet.add_component<engine::CircleCollider2D>(0.12f).set_trigger(true);
        const engine::Vec2 d = bullet_dir(j);
        rb.set_velocity({d.x * kBulletSpeed, d.y * kBulletSpeed});
        b.bullets.push_back(&rb);
    }
    b.app.step_frames(2, kStep);  // the summons arrive a frame later

    Bare& w = *bare_;
    b2BodyDef robot_def;
    robot_def.type = b2_dynamicBody;
    robot_def.fixedRotation = true;
    w.robot = w.world.CreateBody(&robot_def);
    b2CircleShape robot_shape;
    robot_shape.m_radius = 0.5f;
    b2FixtureDef robot_solid;
    robot_solid.shape = &robot_shape;
    robot_solid.density = 1.0f / (b2_pi * 0.5f * 0.5f);
    robot_solid.filter.categoryBits = kRobotBit;
    w.robot->CreateFixture(&robot_solid);
    b2CircleShape robot_trigger;
    robot_trigger.m_radius = 0.6f;
    b2FixtureDef robot_trigger_def;
    robot_trigger_def.shape = &robot_trigger;
    robot_trigger_def.isSensor = true;
    robot_trigger_def.filter.categoryBits = kRobotBit;
    w.robot->CreateFixture(&robot_trigger_def);
    // The arena's walls, as the battle world has them.
    const float h = BattleScenarioOptions{}.arena_half_size + 2;
    for (const b2Vec2 c : {b2Vec2(0, h), b2Vec2(0, -h), b2Vec2(h, 0), b2Vec2(-h, 0)}) {
        b2BodyDef wall_def;
        wall_def.position = c;
        b2PolygonShape box;
        if (c.x == 0) box.SetAsBox(h + 1, 0.5f);
        else box.SetAsBox(0.5f, h + 1);
        w.world.CreateBody(&wall_def)->CreateFixture(&box, 0.0f);
    }
    for (const auto& h : es.spawned_enemy) {
        const EnemyMonster* m = h.get();
        if (!m) continue;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        const engine::Vec3 p = m->transform().position();
        def.position.Set(p.x, p.y);
        b2Body* body = w.world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = 0.4f;
        body->CreateFixture(&shape, 1.0f / (b2_pi * 0.4f * 0.4f));
        w.monsters.push_back(body);
        w.speeds.push_back(m->move_speed);
    }
    for (int j = 0; j < m_monsters / 2; ++j) {
        // A kinematic trigger runs as a dynamic sensor in the engine so that it meets walls;
        // bullets pass each other and the robot, as the battle's layers say.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        const engine::Vec2 d = bullet_dir(j);
        def.linearVelocity.Set(d.x * kBulletSpeed, d.y * kBulletSpeed);
        b2Body* body = w.world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = 0.12f;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        fd.filter.categoryBits = kBulletBit;
        fd.filter.maskBits = static_cast<uint16>(~(kBulletBit | kRobotBit));
        body->CreateFixture(&fd);
        w.bullets.push_back(body);
    }
}

CrowdBench::~CrowdBench() = default;

int CrowdBench::live_monsters() const {
    int n = 0;
    for (const auto& h : battle_->scenario->spawner().spawned_enemy) n += h ? 1 : 0;
    return n;
}

void CrowdBench::step_frame() {
    Battle& b = *battle_;
    // The robot stands its ground: the crowd keeps chasing for the whole measurement.
    b.dm.myPlayerData.player1_data.current_hp = 1e9f;
    b.dm.myPlayerData.player1_data.die_flag = false;
    for (engine::Rigidbody2D* rb : b.bullets) {
        const engine::Vec3 p = rb->game_object().transform().position();
        if (p.x * p.x + p.y * p.y > kRing * kRing) rb->game_object().transform().set_position({0, 0, 0});
    }
    b.app.step_frames(1, kStep);
}

void CrowdBench::step_bare() {
    Bare& w = *bare_;
    const b2Vec2 target = w.robot->GetPosition();
    // The battle moves monsters to a position: the body gets the velocity that reaches it in
    // one step and its own velocity back afterwards, so the bare world does the same.
    w.own.resize(w.monsters.size());
    for (std::size_t i = 0; i < w.monsters.size(); ++i) {
        b2Body* m = w.monsters[i];
        b2Vec2 d = target - m->GetPosition();
        const float len = d.Length();
        if (len > 1e-4f) d *= w.speeds[i] / len;
        w.own[i] = m->GetLinearVelocity();
        m->SetLinearVelocity(d);
    }
    for (b2Body* bullet : w.bullets) {
        const b2Vec2 p = bullet->GetPosition();
        if (p.LengthSquared() > kRing * kRing) bullet->SetTransform(b2Vec2(0, 0), 0);
    }
    w.world.Step(kStep, 8, 3);
    for (std::size_t i = 0; i < w.monsters.size(); ++i) w.monsters[i]->SetLinearVelocity(w.own[i]);
}

CrowdFigures measure_crowd(int m_monsters, int m_frames) {
    CrowdBench bench(m_monsters);
    auto median_of = [&](auto&& m_step) {
        for (int i = 0; i < 20; ++i) m_step();
        std::vector<double> us;
        us.reserve(m_frames);
        for (int i = 0; i < m_frames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            m_step();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
        return us[us.size() / 2];
    };
    CrowdFigures f;
    f.monsters = m_monsters;
    f.frame_us = median_of([&] { bench.step_frame(); });
    f.bare_us = median_of([&] { bench.step_bare(); });
    return f;
}

std::string crowd_line(const CrowdFigures& m_figures) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "crowd N=%d frame_us=%.1f bare_us=%.1f ratio=%.2f", m_figures.monsters,
                  m_figures.frame_us, m_figures.bare_us,
                  m_figures.bare_us > 0 ? m_figures.frame_us / m_figures.bare_us : 0.0);
    return buf;
}

}  // namespace chipstorm
