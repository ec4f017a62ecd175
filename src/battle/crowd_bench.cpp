#include "battle/crowd_bench.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "battle/chipset_loadout.hpp"
#include "battle/drone_loadout.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "platform/core/harness.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace chipstorm {

namespace {

constexpr float kStep = 0.02f;
constexpr float kRing = 24.0f;
constexpr float kBulletSpeed = 12.0f;
constexpr float kNearRobot = 1.5f;  // as the crowd steers: straight at the robot when this close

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

engine::Rigidbody2D* owner_of(b2Body* m_body) {
    return reinterpret_cast<engine::Rigidbody2D*>(m_body->GetUserData().pointer);
}

// The same body in another world, with the engine's layer matrix as Box2D filter bits: the
// battle's layers are below 16, so each maps to the category bit of its number.
b2Body* copy_body(b2World& m_world, b2Body& m_src, const engine::PhysicsWorld& m_physics) {
    b2BodyDef def;
    def.type = m_src.GetType();
    def.position = m_src.GetPosition();
    def.angle = m_src.GetAngle();
    def.linearVelocity = m_src.GetLinearVelocity();
    def.angularVelocity = m_src.GetAngularVelocity();
    def.linearDamping = m_src.GetLinearDamping();
    def.angularDamping = m_src.GetAngularDamping();
    def.gravityScale = m_src.GetGravityScale();
    def.fixedRotation = m_src.IsFixedRotation();
    def.bullet = m_src.IsBullet();
    def.allowSleep = m_src.IsSleepingAllowed();
    def.enabled = m_src.IsEnabled();
    b2Body* copy = m_world.CreateBody(&def);
    for (b2Fixture* f = m_src.GetFixtureList(); f; f = f->GetNext()) {
        const int layer = f->GetFilterData().categoryBits;
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter.categoryBits = static_cast<uint16>(1u << (layer & 15));
        fd.filter.maskBits = 0;
        for (int other = 0; other < 16; ++other)
            if (m_physics.layers_collide(layer, other))
                fd.filter.maskBits |= static_cast<uint16>(1u << other);
        copy->CreateFixture(&fd);
    }
    b2MassData mass;
    m_src.GetMassData(&mass);
    copy->SetMassData(&mass);
    return copy;
}

}  // namespace

struct CrowdBench::Battle {
    engine::HeadlessApp app;
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    std::unique_ptr<BattleScenario> scenario;
    std::vector<engine::Rigidbody2D*> bullets;
};

struct CrowdBench::Bare {
    struct Chaser {
        b2Body* body;
        float speed;
        b2Vec2 zero_point;
    };
    b2World world{b2Vec2(0, 0)};
    std::vector<Chaser> monsters;
    std::vector<b2Vec2> own;
    std::vector<b2Body*> bullets;
    b2Body* robot = nullptr;
    std::map<b2Body*, b2Body*> copies;
};

namespace {

// Monster rows that use skills and are awake from the start; or the first two rows.
std::vector<int> crowd_rows(const DataManager& m_dm, bool m_skills) {
    if (!m_skills) return {0, 1};
    std::vector<int> rows;
    const auto& monsters = m_dm.monsterInformData.monsters;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const MonsterInform& r = monsters[i];
        if (r.type != MONSTER_TYPE::FLOWER && (r.skill_id1 >= 0 || r.skill_id2 >= 0 || r.skill_id3 >= 0))
            rows.push_back(static_cast<int>(i));
    }
    return rows;
}

}  // namespace

CrowdBench::CrowdBench(int m_monsters, bool m_skills, bool m_weapons)
    : battle_(std::make_unique<Battle>()), bare_(std::make_unique<Bare>()) {
    Battle& b = *battle_;
    b.dm.LoadStaticData();
    BattleScenarioOptions options;
    if (m_skills) {
        engine::register_engine_components(b.registry);
        register_enemy_components(b.registry);
        register_player1_components(b.registry);
        register_battle_components(b.registry);
        b.prefabs = std::make_unique<engine::PrefabLibrary>(
            b.registry, engine::Resources(engine::Resources::default_root()));
        options.prefabs = b.prefabs.get();
    }
    b.scenario = std::make_unique<BattleScenario>(b.app.scene(), b.dm, options);
    PlayManager& pm = b.scenario->play_manager();
    EnemySpawner& es = b.scenario->spawner();
    pm.play_flag = true;
    // With every weapon also three drones: the spread gun, the beam and the turret drone that
    // keeps the most turrets on the field.
    if (m_weapons) apply_drones(b.dm.myPlayerData, {{5, 4, 23}, {7, 4, 23}, {6, 4, 23}});
    pm.make_player1(false, false);
    pm.set_pause(false);
    if (m_weapons) apply_chipsets(pm, b.dm, all_weapon_chipsets(b.dm));
    clone_new_bodies();
    const std::vector<int> rows = crowd_rows(b.dm, m_skills);
    for (int i = 0; i < m_monsters; ++i) {
        auto& at = b.app.scene().create_object("at");
        const engine::Vec2 p = crowd_point(i, m_monsters);
        at.transform().set_position({p.x, p.y, 0});
        es.SpawnMonster(rows[static_cast<std::size_t>(i) % rows.size()], at.handle(), {});
    }
    b.app.step_frames(1, kStep);  // the summons arrive after this frame's physics step
    if (m_weapons)
        for (const auto& h : es.spawned_enemy)
            if (EnemyMonster* m = h.get()) m->current_hp = m->max_hp = 1 << 30;
    clone_new_bodies();
    step_frame();
    step_bare();
    for (int j = 0; j < m_monsters / 2; ++j) {
        // Built inactive and switched on, as a pooled bullet from its template is.
        auto& bullet = b.app.scene().create_object("bullet");
        bullet.set_active(false);
        bullet.set_layer(layer_pbullet);
        auto& rb = bullet.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        bullet.add_component<engine::CircleCollider2D>(0.12f).set_trigger(true);
        bullet.set_active(true);
        const engine::Vec2 d = bullet_dir(j);
        rb.set_velocity({d.x * kBulletSpeed, d.y * kBulletSpeed});
        b.bullets.push_back(&rb);
    }
    clone_new_bodies();
}

// The bare world copies the battle's Box2D world as it grows: every body and fixture with
// its settings, added at the same moment and in the same order (the broad-phase tree and
// Box2D's pair search depend on that history).
void CrowdBench::clone_new_bodies() {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(battle_->app.scene());
    Bare& w = *bare_;
    std::vector<b2Body*> order;
    for (b2Body* body = physics.b2_world().GetBodyList(); body; body = body->GetNext())
        if (!w.copies.count(body)) order.push_back(body);
    std::reverse(order.begin(), order.end());  // Box2D lists the newest body first

    std::map<const engine::Rigidbody2D*, const EnemyMonster*> monster_of;
    for (const auto& h : battle_->scenario->spawner().spawned_enemy)
        if (const EnemyMonster* m = h.get(); m && m->rb.get()) monster_of[m->rb.get()] = m;
    const std::set<const engine::Rigidbody2D*> is_bullet(battle_->bullets.begin(), battle_->bullets.end());
    const engine::Rigidbody2D* robot = nullptr;
    if (auto* p1 = battle_->scenario->play_manager()._player1.get())
        robot = p1->game_object().get_component<engine::Rigidbody2D>();

    for (b2Body* src : order) {
        b2Body* copy = copy_body(w.world, *src, physics);
        w.copies[src] = copy;
        const engine::Rigidbody2D* owner = owner_of(src);
        if (auto it = monster_of.find(owner); it != monster_of.end()) {
            const EnemyMonster& m = *it->second;
            w.monsters.push_back({copy, m.move_speed, {m.zero_point.x, m.zero_point.y}});
        } else if (is_bullet.count(owner)) {
            w.bullets.push_back(copy);
        } else if (owner == robot) {
            w.robot = copy;
        }
    }
}

CrowdBench::~CrowdBench() = default;

int CrowdBench::turret_count() const {
    const engine::GameObject* turrets = battle_->scenario->play_manager().turret_ptr.get();
    return turrets ? static_cast<int>(turrets->child_count()) : 0;
}

int CrowdBench::live_monsters() const {
    int n = 0;
    for (const auto& h : battle_->scenario->spawner().spawned_enemy) n += h ? 1 : 0;
    return n;
}

int CrowdBench::bare_monsters() const {
    return static_cast<int>(bare_->monsters.size());
}

int CrowdBench::battle_contacts() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).b2_world().GetContactCount();
}

double CrowdBench::battle_box2d_seconds() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).last_box2d_seconds();
}

int CrowdBench::bare_contacts() const {
    return bare_->world.GetContactCount();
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
    const b2Vec2 target = w.robot ? w.robot->GetPosition() : b2Vec2(0, 0);
    // The battle moves a monster to a position: the body gets the velocity that reaches it
    // in one step and its own velocity back afterwards, so the bare world does the same.
    // Each monster aims at its own point around the robot until it is close.
    w.own.resize(w.monsters.size());
    for (std::size_t i = 0; i < w.monsters.size(); ++i) {
        const Bare::Chaser& m = w.monsters[i];
        const b2Vec2 p = m.body->GetPosition();
        b2Vec2 d = target + m.zero_point - p;
        if (d.Length() < kNearRobot || (target - p).Length() < kNearRobot) d = target - p;
        const float len = d.Length();
        if (len > 1e-4f) d *= m.speed / len;
        w.own[i] = m.body->GetLinearVelocity();
        m.body->SetLinearVelocity(d);
    }
    for (b2Body* bullet : w.bullets) {
        const b2Vec2 p = bullet->GetPosition();
        if (p.LengthSquared() > kRing * kRing) bullet->SetTransform(b2Vec2(0, 0), 0);
    }
    w.world.Step(kStep, engine::PhysicsWorld::velocity_iterations, engine::PhysicsWorld::position_iterations);
    for (std::size_t i = 0; i < w.monsters.size(); ++i) w.monsters[i].body->SetLinearVelocity(w.own[i]);
}

CrowdFigures measure_crowd(int m_monsters, int m_frames, bool m_skills, bool m_weapons) {
    CrowdBench bench(m_monsters, m_skills, m_weapons);
    // The two worlds advance in lockstep and are timed frame by frame in turn, so both
    // meet the same phase of the (chaotic) crowd and the same load on a shared machine.
    using clock = std::chrono::steady_clock;
    auto time_us = [](auto&& m_step) {
        const auto t0 = clock::now();
        m_step();
        return std::chrono::duration<double, std::micro>(clock::now() - t0).count();
    };
    // With weapons, long enough for the turrets to pile up to their most (lifetime / placement).
    for (int i = 0; i < (m_weapons ? 1000 : 20); ++i) {
        bench.step_frame();
        bench.step_bare();
    }
    bench.clone_new_bodies();
    std::vector<double> frame_us, bare_us, box2d_us;
    frame_us.reserve(m_frames);
    bare_us.reserve(m_frames);
    box2d_us.reserve(m_frames);
    for (int i = 0; i < m_frames; ++i) {
        frame_us.push_back(time_us([&] { bench.step_frame(); }));
        box2d_us.push_back(bench.battle_box2d_seconds() * 1e6);
        bare_us.push_back(time_us([&] { bench.step_bare(); }));
    }
    auto median = [](std::vector<double>& m_us) {
        std::nth_element(m_us.begin(), m_us.begin() + m_us.size() / 2, m_us.end());
        return m_us[m_us.size() / 2];
    };
    CrowdFigures f;
    f.monsters = m_monsters;
    f.skills = m_skills;
    f.frame_us = median(frame_us);
    f.bare_us = median(bare_us);
    f.box2d_us = median(box2d_us);
    f.turrets = bench.turret_count();
    return f;
}

std::string crowd_line(const CrowdFigures& m_figures, bool m_detail) {
    char buf[256];
    int n = std::snprintf(buf, sizeof buf, "crowd%s N=%d frame_us=%.1f bare_us=%.1f ratio=%.2f",
                          m_figures.skills ? "+skills" : "", m_figures.monsters, m_figures.frame_us,
                          m_figures.bare_us,
                          m_figures.bare_us > 0 ? m_figures.frame_us / m_figures.bare_us : 0.0);
    if (m_detail && n > 0 && n < static_cast<int>(sizeof buf))
        std::snprintf(buf + n, sizeof buf - n, " box2d_us=%.1f own_us=%.1f", m_figures.box2d_us,
                      m_figures.frame_us - m_figures.box2d_us);
    if (m_detail && m_figures.turrets > 0) {
        const auto len = std::strlen(buf);
        std::snprintf(buf + len, sizeof buf - len, " turrets=%d", m_figures.turrets);
    }
    return buf;
}

}  // namespace chipstorm
