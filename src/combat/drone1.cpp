/*
 * Moves a drone toward its point beside the robot and, while the battle runs, performs the action
 * its id selects. init_drone comes first: it builds the drone's own live entry, which the later
 * steps read for cool-down, range and damage. Weaken, turret and blade drones instead leave their
 * effect in the robot during that set-up. Each update moves the drone, runs at most one action and
 * then settles its facing. The shooting step stores its aim in dir for fireBullet and raises
 * did_dir, so that the facing step does not undo the turn.
 */
#include "combat/drone1.hpp"

#include <algorithm>
#include <cmath>

#include "combat/beam.hpp"
#include "combat/bullet.hpp"
#include "combat/drone_medikit.hpp"
#include "combat/drone_rules.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/launch.hpp"
#include "combat/monster_query.hpp"
#include "combat/player1.hpp"
#include "data/data_manager.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider2d.hpp"

namespace chipstorm {
namespace {

// A yaw of more than 90 degrees to either side counts as left, so 180 and -180 give the same
// answer.
bool turned_left(const engine::Transform& m_t) {
    return std::abs(m_t.local_euler_angles().y) > 90.0f;
}

}  // namespace

// Clears the previous run's state before the early return, so a drone without a robot or data has
// no live entry and its beam is off. The drone must have passed drone_rules::refusal, because the
// table lookups below do not check id or grade.
void Drone1::init_drone(int m_drone_index, Player1* m_p1, int m_index, int m_circle_index, int m_circle_cnt) {
    player1 = m_p1 ? m_p1->handle_as<Player1>() : engine::Handle<Player1>{};
    _pM = m_p1 ? m_p1->_pM : nullptr;
    drone_index = m_drone_index;
    drone_timer = 0;
    m_nearestEnemy = {};
    m_min_hp_Enemy = {};
    chipset_live_data.reset();
    beam_off();
    if (!m_p1 || !m_p1->_dM) return;
    // An index outside the list leaves the point empty, and running() then keeps the drone idle.
    target_tr = m_index >= 0 && m_index < static_cast<int>(m_p1->drone_place_trs.size())
                    ? m_p1->drone_place_trs[static_cast<std::size_t>(m_index)]
                    : ObjHandle{};
    if (auto* point = target_tr.get()) transform().set_position(point->transform().position());
    const PlayerData& player = m_p1->_dM->myPlayerData;
    chipset_live_data = drone_rules::live_entry(*m_p1->_dM, player, m_drone_index);
    atk_range = chipset_live_data ? chipset_live_data->atk_range : 0;
    // The table holds a percentage and the robot a fraction: 15 becomes 0.15.
    if (m_drone_index == drone_rules::weaken_drone)
        m_p1->target_def_reduce = drone_rules::row(*m_p1->_dM, player, m_drone_index).fvalue1 * 0.01f;
    if (m_drone_index == drone_rules::turret_drone)
        m_p1->drone_long_turret_buff = drone_rules::row(*m_p1->_dM, player, m_drone_index).fvalue1 * 0.01f;
    if (drone_rules::is_blade(m_drone_index) && chipset_live_data) {
        const int slot = m_drone_index == drone_rules::blade_drone    ? 0
                         : m_drone_index == drone_rules::blade_drone2 ? 1
                                                                      : 2;
        // This pointer leads into this drone's own optional, which the next init_drone resets.
        m_p1->setCircleDrone(&*chipset_live_data, slot);
        engine::GameObject* group = m_p1->drone_circle_p.get();
        engine::GameObject* layouts = m_p1->drone_circle_pos_p.get();
        // Layouts are ordered by blade count, starting at one: three blades use child 2. A count
        // of 0 falls back to the first layout.
        const auto count = static_cast<std::size_t>(std::max(m_circle_cnt - 1, 0));
        if (group && layouts && static_cast<std::size_t>(slot) < group->child_count() &&
            count < layouts->child_count()) {
            engine::GameObject& layout = layouts->child(count);
            // A negative index turns into a huge unsigned number in the cast, so this single test
            // rejects it too.
            if (static_cast<std::size_t>(m_circle_index) < layout.child_count())
                group->child(static_cast<std::size_t>(slot))
                    .transform()
                    .set_local_position(
                        layout.child(static_cast<std::size_t>(m_circle_index)).transform().local_position());
        }
    }
}

// The steps below use target_tr, player1 and _pM without testing them again, and rely on this
// check at the start of each update.
bool Drone1::running() const {
    return _pM && _pM->play_flag && !_pM->pause_flag && target_tr.get() && player1.get();
}

void Drone1::update() {
    if (!running()) return;
    const float dt = time().delta_time();
    did_dir = false;
    // Taken before the move, so that face_step can compare it with the new position.
    before_x = transform().position().x;
    const engine::Vec3 point = target_tr->transform().position();
    const engine::Vec3 at = transform().position();
    // Covers a share of the remaining gap: at speed 1.5 and a frame of 0.02 s that is 3%. The
    // clamp stops a long frame from overshooting the point.
    transform().set_position(at + (point - at) * std::clamp(move_speed * dt, 0.0f, 1.0f));
    // A cool-down of zero would let the timed steps act every frame, so such an entry does
    // nothing. Drones without an entry only follow.
    if (chipset_live_data && chipset_live_data->chipset_target_timer > 0) {
        if (drone_index == drone_rules::gun_drone || drone_index == drone_rules::ice_drone ||
            drone_index == drone_rules::spread_drone)
            shot_step(dt);
        else if (drone_index == drone_rules::medikit_drone)
            medikit_step(dt);
        else if (drone_index == drone_rules::beam_drone)
            beam_step();
    }
    face_step();
}

void Drone1::shot_step(float m_dt) {
    drone_timer += m_dt;
    if (drone_timer < chipset_live_data->chipset_target_timer) return;
    // The timer restarts even when no target is found, so the next search waits a full cool-down.
    drone_timer = 0;
    engine::GameObject* muzzle = weapon_tr.get();
    const engine::Vec2 from = (muzzle ? muzzle->transform() : transform()).position().xy();
    float distance = 0;
    // Nothing beyond the query's rings is worth turning to: a shot needs the drone's reach.
    EnemyMonster* target = nearest_monster_rings(engine::PhysicsWorld::of(scene()), from,
                                                 Player1::target_query_radius, player1->_eS, distance, true);
    m_nearestEnemy = target ? target->handle_as<EnemyMonster>() : engine::Handle<EnemyMonster>{};
    if (!target) return;
    dir = aim_point_of(*target) - from;
    const bool left = dir.x < 0;
    transform().set_local_euler_angles(left ? left_eular : engine::Vec3{0, 0, 0});
    const float angle = engine::rad_to_deg(std::atan2(dir.y, dir.x));
    // Facing left yaws the drone by 180 degrees, which mirrors its children, so the muzzle's local
    // angle is mirrored as well: a target at 135 degrees needs 45.
    if (muzzle) muzzle->transform().set_local_euler_angles({0, 0, left ? 180.0f - angle : angle});
    did_dir = true;
    // The drone has already turned to the target by now; only the shot itself depends on reach.
    if (distance < atk_range && (!muzzle || muzzle->active_in_hierarchy())) fireBullet(drone_index);
}

void Drone1::medikit_step(float m_dt) {
    drone_timer += m_dt;
    if (drone_timer < chipset_live_data->chipset_target_timer) return;
    // Reset before the field limit is tested, so a full field costs the drone a whole cool-down.
    drone_timer = 0;
    if (_pM->field_medikit_cnt() >= max_field_medikits) return;
    const PlayerData& player = _pM->player_data();
    const int grade = drone_index < static_cast<int>(player.drone_grade.size())
                          ? player.drone_grade[static_cast<std::size_t>(drone_index)]
                          : 0;
    ObjHandle made = _pM->get_medi_obj(grade >= drone_rules::double_medikit_grade ? 1 : 0);
    engine::GameObject* medikit = made.get();
    if (!medikit) return;
    // Pooled medikits may already carry the mark, so it is added only once. Its id is cleared when
    // the medikit is disabled and must be set on every drop.
    auto* mark = medikit->get_component<DroneMedikit>();
    (mark ? *mark : medikit->add_component<DroneMedikit>()).drone_id = drone_index;
    medikit->transform().set_position(transform().position());
    engine::GameObject* drop = weapon_tr.get();
    engine::tween_position(*medikit, (drop ? drop->transform() : transform()).position(), medikit_drop_time);
}

// Picks the weakest monster afresh each frame. No timer is involved; the entry's cool-down only
// has to be positive for update to get here.
void Drone1::beam_step() {
    Beam* beam = d_beam.get();
    const engine::Vec2 from = transform().position().xy();
    EnemyMonster* target = weakest_monster(engine::PhysicsWorld::of(scene()), from, atk_range);
    m_min_hp_Enemy = target ? target->handle_as<EnemyMonster>() : engine::Handle<EnemyMonster>{};
    const auto* body = target ? target->game_object().get_component<engine::Collider2D>() : nullptr;
    // A dying monster has its colliders switched off, so the beam lets go of it while its object
    // still exists.
    if (!beam || !target || !body || !body->enabled()) {
        beam_off();
        return;
    }
    if (!beam->game_object().active_self()) beam->game_object().set_active(true);
    beam->credit = player1;
    dir = aim_point_of(*target) - from;
    beam->ShootBeamInDir(dir, target->game_object(), *chipset_live_data);
}

void Drone1::beam_off() {
    if (auto* beam = d_beam.get(); beam && beam->game_object().active_self())
        beam->game_object().set_active(false);
}

void Drone1::face_step() {
    if (did_dir) return;
    engine::GameObject* point = target_tr.get();
    const engine::Vec3 at = transform().position();
    bool left = false;
    // Close to its point the drone copies the facing of the point's grandparent. Farther away it
    // looks where it moves, and no horizontal movement counts as left.
    if (engine::distance(at.xy(), point->transform().position().xy()) <= facing_reach) {
        engine::GameObject* body = point->parent() ? point->parent()->parent() : nullptr;
        left = body && turned_left(body->transform());
    } else {
        left = !(at.x > before_x);
    }
    transform().set_local_euler_angles(left ? left_eular : engine::Vec3{0, 0, 0});
}

// Uses the dir left by shot_step. The spread drone fires three shots, so an aim of 90 degrees
// gives 60, 90 and 120, and returns before the get_pbullet_m call.
void Drone1::fireBullet(int m_drone_id) {
    if (!_pM || !chipset_live_data) return;
    engine::GameObject* muzzle = weapon_tr.get();
    const engine::Vec3 at = (muzzle ? muzzle->transform() : transform()).position();
    const float aim = engine::rad_to_deg(std::atan2(dir.y, dir.x));
    if (m_drone_id == drone_rules::spread_drone) {
        for (const float turn : {-spread_angle, 0.0f, spread_angle}) fire_one(gun_pool, at, aim + turn);
        return;
    }
    const int pool = m_drone_id == drone_rules::ice_drone ? ice_pool : gun_pool;
    fire_one(pool, at, aim);
    _pM->get_pbullet_m(pool, at, engine::Quat::from_euler({0, 0, aim}));
}

void Drone1::fire_one(int m_pool, engine::Vec3 m_at, float m_angle) {
    ObjHandle shot = _pM->get_pbullet(m_pool, m_at, engine::Quat::from_euler({0, 0, m_angle}));
    engine::GameObject* obj = shot.get();
    if (!obj) return;
    // The shot was placed with the rotation m_angle, so its right axis is the flight direction.
    if (auto* rb = obj->get_component<engine::Rigidbody2D>())
        launch(*rb, obj->transform().right().xy() * shot_force);
    if (auto* bullet = obj->get_component<Bullet>())
        bullet->init_bullet(m_pool, 0, &*chipset_live_data, player1.get());
}

void Drone1::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("player1", player1);
    m_visitor("d_beam", d_beam);
    m_visitor("weapon_tr", weapon_tr);
    m_visitor("m_nearestEnemy", m_nearestEnemy);
    m_visitor("m_min_hp_Enemy", m_min_hp_Enemy);
    m_visitor("target_tr", target_tr);
}

}  // namespace chipstorm
