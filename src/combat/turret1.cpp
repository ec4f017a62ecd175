/*
 * Runs a placed turret from set-up to removal. init_turret ties it to the robot and to that
 * robot's live chipset entry, and until then update does nothing. Each running frame shortens its
 * life; gun turrets then aim at the nearest monster and fire on their own timer, while beam and
 * healing turrets work through child objects prepared once. The entry is borrowed, so the turret
 * gives it up and goes when the robot is gone. At the end of its life an animation event or a
 * plain delay leads to DestroyMe.
 */
#include "combat/turret1.hpp"

#include <algorithm>
#include <cmath>

#include "combat/bullet.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/guided_bullet.hpp"
#include "combat/healing_field.hpp"
#include "combat/launch.hpp"
#include "combat/monster_query.hpp"
#include "combat/player1.hpp"
#include "combat/player1_buff_calc.hpp"
#include "combat/rotation_circle.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

// The animator sits on the first child; null tells life_step to close by a timer instead.
engine::Animator* closing_animator(engine::GameObject& m_turret) {
    return m_turret.child_count() > 0 ? m_turret.child(0).get_component<engine::Animator>() : nullptr;
}

}  // namespace

// Starts the turret's state afresh. Without a robot or an entry, running stays false and the
// turret neither ages nor fires.
void Turret1::init_turret(ChipsetLiveData* m_chipset_live_data, int m_chipset_index, Player1* m_p1) {
    player1 = m_p1 ? m_p1->handle_as<Player1>() : engine::Handle<Player1>{};
    _pM = m_p1 ? m_p1->_pM : nullptr;
    chipset_live_data = m_chipset_live_data;
    chipset_index = m_chipset_index;
    chipset_timer = 0;
    closing_ = false;
    if (!chipset_live_data) return;
    life_timer = chipset_live_data->turret_life_time;
    if (auto* fill = hp_fill.get()) fill->set_fill_amount(1);
    // The closing animation removes the turret through this event, so its clip has to raise
    // "DestroyMe".
    if (auto* anim = closing_animator(game_object()))
        anim->add_event_handler("DestroyMe", [this](const engine::AnimationEventArg&) { DestroyMe(); });
    const int type = chipset_live_data->chipset_type;
    if (type == T::TURRET_HEALING) {
        if (auto* field = healing_field.get()) {
            field->healing_value = static_cast<float>(chipset_live_data->healing_field_value);
            // For a healing turret turret_atk_timer is the scale of the field, not a period
            // between shots.
            const float s = chipset_live_data->turret_atk_timer;
            field->transform().set_local_scale({s, s, s});
        }
    } else if (type == T::TURRET_BEAM) {
        // One beam plus one for each ADD_BEAM the buff calculation counts: a count of 2 gives 3
        // beams. The count must be set before refreshCircleBullet reads it.
        circle_bullet_cnt = 1;
        if (m_p1 && m_p1->_dM && m_p1->p1_data)
            circle_bullet_cnt += Player1BuffCalc(*m_p1->_dM, m_p1->_dM->myPlayerData, *m_p1->p1_data)
                                     .get_grade_cnt(chipset_index, ITEM_OPTION_ID::ADD_BEAM);
        if (auto* gun = weapon_tr.get()) gun->set_active(false);
        refreshCircleBullet();
    } else if (auto* gun = weapon_tr.get()) {
        gun->set_active(true);
    }
}

void Turret1::refreshCircleBullet() {
    engine::GameObject* group = bullet_circle_p.get();
    if (!group) return;
    if (circle_bullet_cnt <= 0 || !chipset_live_data) {
        group->set_active(false);
        return;
    }
    group->set_active(true);
    // RotationCircle turns ro_speed into degrees in its start, so this value counts only if set
    // before that.
    if (auto* spin = group->get_component<RotationCircle>()) spin->ro_speed = circle_bullet_speed;
    // The beams get a fresh entry holding just the type. As a member it lives as long as the
    // turret, so the pointers handed out below stay valid between refreshes.
    beam_entry_ = ChipsetLiveData{};
    beam_entry_.chipset_type = chipset_live_data->chipset_type;
    for (std::size_t k = 0; k < group->child_count(); ++k) {
        engine::GameObject& beam = group->child(k);
        // Beams past the count are switched off; a count above the number of children simply turns
        // them all on.
        const bool on = static_cast<int>(k) < circle_bullet_cnt;
        beam.set_active(on);
        auto* circle = on ? beam.get_component<BulletCircle>() : nullptr;
        if (!circle) continue;
        circle->player1 = player1;
        circle->atk_dmg = chipset_live_data->atk_dmg;
        circle->crt_atk = chipset_live_data->crt_atk;
        circle->crt_rate = chipset_live_data->crt_rate;
        circle->my_chipset_live_data = &beam_entry_;  // for the tally only
    }
}

bool Turret1::running() const {
    return _pM && _pM->play_flag && !_pM->pause_flag && chipset_live_data && player1.get();
}

void Turret1::update() {
    if (chipset_live_data && !player1.get()) {
        // Its entry lived in the robot that placed it; a revival's new robot places its own.
        chipset_live_data = nullptr;
        DestroyMe();
        return;
    }
    if (!running()) return;
    const float dt = time().delta_time();
    // Comes before the type test, so beam and healing turrets age as well.
    life_step(dt);
    const int type = chipset_live_data->chipset_type;
    if (type == T::TURRET_BEAM || type == T::TURRET_HEALING) return;
    engine::GameObject* gun = weapon_tr.get();
    const engine::Vec2 from = (gun ? gun->transform() : transform()).position().xy();
    float distance = 0;
    EnemyMonster* target =
        nearest_monster_rings(engine::PhysicsWorld::of(scene()), from, Player1::target_query_radius,
                              _pM->enemy_spawner(), distance);
    m_nearestEnemy = target ? target->handle_as<EnemyMonster>() : engine::Handle<EnemyMonster>{};
    if (!target) return;
    dir = aim_point_of(*target) - from;
    if (gun) gun->transform().set_local_euler_angles({0, 0, engine::rad_to_deg(std::atan2(dir.y, dir.x))});
    // Leaves before the timer moves, so loading pauses while the target is at atk_range or beyond,
    // unlike the robot's own chipset timers. Here chipset_target_timer only decides whether the
    // turret may shoot; turret_atk_timer is the period between shots.
    if (chipset_live_data->chipset_target_timer <= 0 || distance >= chipset_live_data->atk_range) return;
    chipset_timer += dt;
    if (chipset_timer < chipset_live_data->turret_atk_timer) return;
    chipset_timer = 0;
    if (!gun || gun->active_in_hierarchy()) fireBullet(chipset_index);
}

void Turret1::life_step(float m_dt) {
    life_timer -= m_dt;
    const float life = chipset_live_data->turret_life_time;
    // With 5 of 20 seconds left the bar stands at 0.25. A lifetime of 0 shows an empty bar instead
    // of dividing by zero.
    if (auto* fill = hp_fill.get())
        fill->set_fill_amount(life > 0 ? std::max(life_timer / life, 0.0f) : 0.0f);
    // closing_ lets the ending start once, though life_timer stays negative for every later frame.
    if (life_timer >= 0 || closing_) return;
    closing_ = true;
    if (auto* anim = closing_animator(game_object())) {
        anim->set_bool("active", false);
        engine::tween_scale(anim->game_object(), {0.2f, 0.2f, 1}, close_time);
    } else {
        invoke([this] { DestroyMe(); }, close_time);
    }
}

void Turret1::fireBullet(int m_chipset) {
    if (!_pM || !chipset_live_data) return;
    engine::GameObject* gun = weapon_tr.get();
    // Shots leave from the gun's first child, else from the gun, else from the turret itself.
    engine::GameObject* muzzle = gun && gun->child_count() > 0 ? &gun->child(0) : gun;
    const engine::Transform& at = (muzzle ? muzzle->transform() : transform());
    ObjHandle shot = _pM->get_pbullet(m_chipset, at.position(), at.rotation());
    engine::GameObject* obj = shot.get();
    if (!obj) return;
    auto* sound = SoundManager::Instance();
    const int type = chipset_live_data->chipset_type;
    float period = 0;
    // The shot was created with the muzzle's rotation, so its own right axis is the aim direction
    // and dir is not needed.
    const auto push = [&](float m_force) {
        if (auto* rb = obj->get_component<engine::Rigidbody2D>())
            launch(*rb, obj->transform().right().xy() * m_force);
    };
    if (type == T::TURRET_RIFLE || type == T::SNIPER || type == T::SHOT_GUN) {
        push(shot_force);
        if (sound) sound->PlayFx(sound->fx_clips.gun_turret_shoot);
    } else if (type == T::TURRET_ICE) {
        push(shot_force);
        if (sound) sound->PlayFx(sound->fx_clips.ice_turret_shoot);
    } else if (type == T::RIFLE_GUN) {
        push(slow_shot_force);
        // The other types pass a period of 0 to init_bullet below.
        period = slow_shot_period;
    } else if (type == T::TURRET_ROCKET) {
        if (auto* guided = obj->get_component<GuidedBullet>())
            guided->init_guided(_pM->enemy_spawner(), rocket_speed);
        if (sound) sound->PlayFx(sound->fx_clips.rocket_turret_shoot);
    }
    if (auto* bullet = obj->get_component<Bullet>())
        bullet->init_bullet(m_chipset, period, chipset_live_data, player1.get());
    _pM->get_pbullet_m(m_chipset, at.position(), at.rotation());
}

void Turret1::DestroyMe() {
    // A second call while removal is pending does nothing, so it may be reached by more than one
    // path.
    if (game_object().destroy_pending()) return;
    scene().destroy(game_object());
}

// A new handle member needs its own line here, or the visitor will not see it.
void Turret1::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("player1", player1);
    m_visitor("weapon_tr", weapon_tr);
    m_visitor("hp_fill", hp_fill);
    m_visitor("bullet_circle_p", bullet_circle_p);
    m_visitor("healing_field", healing_field);
    m_visitor("m_nearestEnemy", m_nearestEnemy);
}

}  // namespace chipstorm
