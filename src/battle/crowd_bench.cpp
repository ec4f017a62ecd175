#include "battle/crowd_bench.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/bare_twin.hpp"
#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "battle/chipset_loadout.hpp"
#include "battle/crowd_bench_proxies.hpp"
#include "battle/drone_loadout.hpp"
#include "battle/enemy_spawner.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1_registry.hpp"
#include "platform/core/harness.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "presentation/presentation_components.hpp"

namespace chipstorm {

namespace {

constexpr float kStep = 0.02f;
constexpr float kRing = 24.0f;
constexpr float kBulletSpeed = 12.0f;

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
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::PrefabLibrary> prefabs;
    std::unique_ptr<BattleScenario> scenario;
    std::vector<engine::Rigidbody2D*> bullets;
    std::vector<int> rows;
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

// What the battle templates name: the game's own components the battle uses (the lobby's aside).
void register_battle_scene(engine::ComponentRegistry& m_registry) {
    engine::register_engine_components(m_registry);
    register_enemy_components(m_registry);
    register_player1_components(m_registry);
    register_battle_components(m_registry);
    register_presentation_components(m_registry);
}

}  // namespace

CrowdBench::CrowdBench(int m_monsters, CrowdOptions m_options)
    : battle_(std::make_unique<Battle>()), monsters_(m_monsters) {
    Battle& b = *battle_;
    b.dm.LoadStaticData();
    BattleScenarioOptions options;
    if (!m_options.shapes) {
        register_battle_scene(b.registry);
        b.prefabs = std::make_unique<engine::PrefabLibrary>(
            b.registry, engine::Resources(engine::Resources::default_root()));
        options.prefabs = b.prefabs.get();
    }
    b.scenario = std::make_unique<BattleScenario>(b.app.scene(), b.dm, options);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(b.app.scene());
    bare_ = std::make_shared<BareTwin>(physics, m_options.plain_shots);
    physics.add_observer(bare_);
    PlayManager& pm = b.scenario->play_manager();
    EnemySpawner& es = b.scenario->spawner();
    pm.play_flag = true;
    // With every weapon also three drones: the spread gun, the beam and the turret drone that
    // keeps the most turrets on the field.
    if (m_options.weapons) apply_drones(b.dm.myPlayerData, {{5, 4, 23}, {7, 4, 23}, {6, 4, 23}});
    pm.make_player1(false, false);
    pm.set_pause(false);
    if (m_options.weapons) apply_chipsets(pm, b.dm, all_weapon_chipsets(b.dm));
    b.rows = crowd_rows(b.dm, m_options.skills && !m_options.shapes);
    for (int i = 0; i < m_monsters; ++i) {
        auto& at = b.app.scene().create_object("at");
        const engine::Vec2 p = crowd_point(i, m_monsters);
        at.transform().set_position({p.x, p.y, 0});
        es.SpawnMonster(b.rows[static_cast<std::size_t>(i) % b.rows.size()], at.handle(), {});
        b.app.scene().destroy(at, 1.0f);
    }
    spawned_ = m_monsters;
    b.app.step_frames(1, kStep);  // the summons arrive after this frame's physics step
    bare_->step();
    if (m_options.weapons)
        for (const auto& h : es.spawned_enemy)
            if (EnemyMonster* m = h.get()) m->current_hp = m->max_hp = 1 << 30;
    step_frame();
    step_bare();
    for (int j = 0; j < m_monsters / 2; ++j) {
        // Built inactive and switched on, as a pooled bullet from its template is.
        auto& bullet = b.app.scene().create_object("bullet");
        bullet.set_active(false);
        bullet.set_layer(layer_pbullet);
        auto& rb = bullet.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
        rb.set_query_only(true);  // as the game's shots; the bare twin flies them as plain bodies
        bullet.add_component<engine::CircleCollider2D>(0.12f).set_trigger(true);
        bullet.set_active(true);
        const engine::Vec2 d = bullet_dir(j);
        rb.set_velocity({d.x * kBulletSpeed, d.y * kBulletSpeed});
        b.bullets.push_back(&rb);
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

int CrowdBench::battle_bodies() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).b2_world().GetBodyCount();
}

int CrowdBench::battle_fixtures() const {
    int n = 0;
    for (b2Body* body = engine::PhysicsWorld::of(battle_->app.scene()).b2_world().GetBodyList(); body;
         body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

int CrowdBench::battle_contacts() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).b2_world().GetContactCount();
}

const b2Profile& CrowdBench::battle_profile() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).b2_world().GetProfile();
}

CrowdShape CrowdBench::shape() const {
    const b2World& world = engine::PhysicsWorld::of(battle_->app.scene()).b2_world();
    CrowdShape s = measure_crowd_shape(world);
    if (proxies_) s.proxy_moves = proxies_->after(world);
    return s;
}

void CrowdBench::watch_proxies() {
    if (!proxies_) proxies_ = std::make_unique<ProxyMoves>();
    proxies_->before(engine::PhysicsWorld::of(battle_->app.scene()).b2_world());
}

double CrowdBench::battle_box2d_seconds() const {
    return engine::PhysicsWorld::of(battle_->app.scene()).last_box2d_seconds();
}

// Monsters the gun shot come back at the crowd's rim, so the crowd keeps its size (the
// spawns, and the bodies they make, are part of the measured frame, as in a chapter).
void CrowdBench::top_up() {
    Battle& b = *battle_;
    EnemySpawner& es = b.scenario->spawner();
    for (int i = 0; i < missing_; ++i) {
        auto& at = b.app.scene().create_object("at");
        const engine::Vec2 p = crowd_point(monsters_ - 1 - spawned_ % std::max(1, monsters_ / 8), monsters_);
        at.transform().set_position({p.x, p.y, 0});
        es.SpawnMonster(b.rows[static_cast<std::size_t>(spawned_) % b.rows.size()], at.handle(), {});
        b.app.scene().destroy(at, 1.0f);
        ++spawned_;
        ++kills_;
    }
    missing_ = 0;
}

void CrowdBench::prepare_frame() {
    Battle& b = *battle_;
    // The robot stands its ground: the crowd keeps chasing for the whole measurement.
    b.dm.myPlayerData.player1_data.current_hp = 1e9f;
    b.dm.myPlayerData.player1_data.die_flag = false;
    // Nor does it level up: a level-up panel would stop the battle, and a new weapon change the crowd.
    b.dm.myPlayerData.player1_data.exp = 0;
    for (engine::Rigidbody2D* rb : b.bullets) {
        const engine::Vec3 p = rb->game_object().transform().position();
        if (p.x * p.x + p.y * p.y > kRing * kRing) rb->game_object().transform().set_position({0, 0, 0});
    }
    missing_ = monsters_ - live_monsters() - b.scenario->spawner().pending_summons;
}

void CrowdBench::run_frame() {
    top_up();
    battle_->app.step_frames(1, kStep);
}

void CrowdBench::step_frame() {
    prepare_frame();
    run_frame();
}

void CrowdBench::watch_drift() {
    bare_->watch_drift();
}

void CrowdBench::step_bare() {
    bare_->step();
}

void CrowdBench::walk_crowd_late() {
    battle_->scenario->spawner().late_update();
}

void CrowdBench::walk_crowd_physics() {
    battle_->scenario->spawner().fixed_update();
}

namespace {

StepPhases step_phases(const b2Profile& m_profile) {
    StepPhases p;
    p.step = m_profile.step * 1e3;
    p.collide = m_profile.collide * 1e3;
    p.solve_init = m_profile.solveInit * 1e3;
    p.solve_velocity = m_profile.solveVelocity * 1e3;
    p.solve_position = m_profile.solvePosition * 1e3;
    p.broadphase = m_profile.broadphase * 1e3;
    p.islands = m_profile.solve * 1e3 - p.broadphase - p.solve_init - p.solve_velocity - p.solve_position;
    return p;
}

}  // namespace

CrowdFigures measure_crowd(int m_monsters, int m_frames, CrowdOptions m_options) {
    m_options.plain_shots = true;
    CrowdBench bench(m_monsters, m_options);
    // The two worlds advance in lockstep and are timed frame by frame in turn, so both
    // meet the same state of the crowd and the same load on a shared machine. The twin's
    // figure is its b2World::Step alone, as the frame's own box2d figure is; the frame's
    // leaves out the bench's own upkeep of the crowd (prepare_frame) and the time the twin's
    // hooks take inside it.
    using clock = std::chrono::steady_clock;
    // With weapons, long enough for the turrets to pile up to their most (lifetime / placement).
    for (int i = 0; i < (m_options.weapons ? 1000 : 20); ++i) {
        bench.step_frame();
        bench.step_bare();
    }
    const int kills_before = bench.kills();
    CrowdShapeTally shapes;
    std::vector<double> frame_us, bare_us, box2d_us;
    std::vector<StepPhases> phases;
    for (auto* v : {&frame_us, &bare_us, &box2d_us}) v->reserve(m_frames);
    phases.reserve(m_frames);
    for (int i = 0; i < m_frames; ++i) {
        bench.prepare_frame();
        if (m_options.shape) bench.watch_proxies();
        const double hooks_before = bench.bare().hook_seconds();
        const auto t0 = clock::now();
        bench.run_frame();
        // The twin's own hooks run inside the frame but are no part of the game.
        const double hooks_us = (bench.bare().hook_seconds() - hooks_before) * 1e6;
        frame_us.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count() - hooks_us);
        box2d_us.push_back(bench.battle_box2d_seconds() * 1e6);
        phases.push_back(step_phases(bench.battle_profile()));
        bench.step_bare();
        bare_us.push_back(bench.bare().last_step_seconds() * 1e6);
        if (m_options.shape) shapes.add(bench.shape());
    }
    auto median = [](std::vector<double>& m_us) {
        std::nth_element(m_us.begin(), m_us.begin() + m_us.size() / 2, m_us.end());
        return m_us[m_us.size() / 2];
    };
    CrowdFigures f;
    f.monsters = m_monsters;
    f.options = m_options;
    f.frame_us = median(frame_us);
    f.bare_us = median(bare_us);
    f.box2d_us = median(box2d_us);
    f.turrets = bench.turret_count();
    f.kills = bench.kills() - kills_before;
    f.bodies = bench.battle_bodies();
    f.contacts = bench.battle_contacts();
    std::vector<double> one(phases.size());
    for (double StepPhases::*field :
         {&StepPhases::step, &StepPhases::collide, &StepPhases::solve_init, &StepPhases::solve_velocity,
          &StepPhases::solve_position, &StepPhases::islands, &StepPhases::broadphase}) {
        for (std::size_t i = 0; i < phases.size(); ++i) one[i] = phases[i].*field;
        f.phases.*field = median(one);
    }
    f.shape = shapes.summary();
    return f;
}

std::string crowd_line(const CrowdFigures& m_figures, bool m_detail) {
    const CrowdOptions& o = m_figures.options;
    const double frame = m_figures.frame_us;
    auto ratio = [frame](double m_us) { return m_us > 0 ? frame / m_us : 0.0; };
    std::string line = std::string("crowd") + (o.shapes ? "+shapes" : "") + (o.skills ? "+skills" : "") +
                       (o.weapons ? "+weapons" : "");
    char buf[256];
    std::snprintf(
        buf, sizeof buf,
        " N=%d frame_us=%.1f box2d_us=%.1f bare_us=%.1f frame/box2d=%.2f frame/bare=%.2f own=%.0f%%",
        m_figures.monsters, frame, m_figures.box2d_us, m_figures.bare_us, ratio(m_figures.box2d_us),
        ratio(m_figures.bare_us), frame > 0 ? 100.0 * (frame - m_figures.box2d_us) / frame : 0.0);
    line += buf;
    if (m_detail) {
        const StepPhases& p = m_figures.phases;
        std::snprintf(
            buf, sizeof buf,
            " bodies=%d contacts=%d kills=%d step_us=%.0f (collide %.0f, solver %.0f + %.0f + %.0f, "
            "islands %.0f, broadphase %.0f)",
            m_figures.bodies, m_figures.contacts, m_figures.kills, p.step, p.collide, p.solve_init,
            p.solve_velocity, p.solve_position, p.islands, p.broadphase);
        line += buf;
        if (m_figures.turrets > 0) line += " turrets=" + std::to_string(m_figures.turrets);
    }
    if (o.shape) {
        const CrowdShape& s = m_figures.shape;
        std::snprintf(buf, sizeof buf,
                      " touching=%d depth_mean=%.4f depth_max=%.4f robot_depth=%.4f radius_mean=%.2f "
                      "radius_90=%.2f proxy_moves=%.0f",
                      s.touching, s.mean_depth, s.max_depth, s.robot_depth, s.mean_radius, s.outer_radius,
                      s.proxy_moves);
        line += buf;
    }
    return line;
}

}  // namespace chipstorm
