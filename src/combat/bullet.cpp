/*
 * Runs a pooled projectile from firing to impact. init_bullet() arms it with the robot's chipset
 * entry, a lifetime and, for the sniper, a trail; after that the trigger callback drives
 * everything. On an enemy it deals the hit, spawns the impact and lets the trail go, in that
 * order, and a bullet without piercing is then deactivated. For explosive chipsets the impact is
 * also loaded with splash damage, radius and lifetime, so the area damage is dealt by the impact
 * object and not by the bullet.
 */
#include "combat/bullet.hpp"

#include "combat/black_hole.hpp"
#include "combat/bullet_splash.hpp"
#include "combat/cool_time_hide.hpp"
#include "combat/player1.hpp"
#include "combat/player_hit.hpp"
#include "data/identifiers.hpp"
#include "platform/base/random.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

// Chipsets whose impact gets splash damage from spawn_impact(); for the others the impact is left
// as the pool hands it out.
bool explodes(int m_type) {
    return m_type == T::ROCKET_PUNCH || m_type == T::ICE_PUNCH || m_type == T::TURRET_ROCKET ||
           m_type == T::TURRET_ICE || m_type == T::HIGHTECH_MINE || m_type == T::BLACK_HOLE_MINE ||
           m_type == T::POISON_GAS_MINE;
}

}  // namespace

void Bullet::init_bullet(int m_impact_num, float m_period, ChipsetLiveData* m_live_data, Player1* m_player1) {
    impact_num = m_impact_num;
    period = m_period;
    chipset_live_data = m_live_data;
    _player1 = m_player1 ? m_player1->handle_as<Player1>() : engine::Handle<Player1>{};
    hit_points = m_live_data && m_live_data->piercing_flag ? piercing_hits : 1;
    if (period > 0) {
        // Two countdowns would both subtract from period and end the bullet in half its time.
        if (disable_timer_co != 0) stop_routine(disable_timer_co);
        disable_timer_co = start_routine(disable_timer());
    }
    if (m_live_data && m_live_data->chipset_type == T::SNIPER) attach_trail();
}

engine::Routine Bullet::disable_timer() {
    while (period > 0) {
        co_await engine::next_frame();
        period -= time().delta_time();
    }
    disable_timer_co = 0;
    game_object().set_active(false);
}

// A trail from the battle's pool rides on the bullet; a bullet that still carries
// the one of its last flight keeps it.
void Bullet::attach_trail() {
    // Its fade clock waits until the trail is let go.
    const auto ride = [](engine::GameObject& m_trail) {
        if (auto* hide = m_trail.get_component<CoolTimeHide>()) hide->set_enabled(false);
    };
    // The parent test matters: the handle may still point to a trail that no longer hangs on this
    // bullet, and that one must not be taken back.
    if (auto* trail = sniper_trail_obj.get(); trail && trail->parent() == &game_object()) {
        trail->set_active(true);
        ride(*trail);
        return;
    }
    auto* robot = _player1.get();
    if (!robot || !robot->_pM) return;
    sniper_trail_obj = robot->_pM->get_sniper_trail(transform().position());
    if (auto* trail = sniper_trail_obj.get()) {
        trail->set_parent(&game_object());
        trail->transform().set_local_position({0, 0, 0});
        ride(*trail);
    }
}

// The trail stays where the bullet ended and fades there.
void Bullet::detach_trail() {
    auto* trail = sniper_trail_obj.get();
    if (!trail || trail->parent() != &game_object()) return;
    // Read before the change of parent and written back after it, so the trail keeps its place in
    // the world under the new parent.
    const engine::Vec3 at = trail->transform().position();
    auto* robot = _player1.get();
    const WeaponScene* nodes = robot && robot->_pM ? robot->_pM->weapon_scene() : nullptr;
    engine::GameObject* home = nodes ? nodes->sniper_trail_group.get() : nullptr;
    // Without the robot or its trail group, the trail goes to the bullet's own parent, so that it
    // is not hidden along with the bullet.
    trail->set_parent(home ? home : game_object().parent());
    trail->transform().set_position(at);
    if (auto* hide = trail->get_component<CoolTimeHide>()) hide->set_enabled(true);
    sniper_trail_obj = {};
}

void Bullet::on_trigger_enter(engine::GameObject& m_other) {
    if (!game_object().active_in_hierarchy()) return;
    // The entry lives in the robot; once the robot is gone (death, revival) a bullet
    // still in flight must not read it. It could land no damage then anyway.
    if (!_player1.get()) chipset_live_data = nullptr;
    const int type = chipset_live_data ? chipset_live_data->chipset_type : 0;
    if (m_other.compare_tag("enemy")) {
        // Counts monsters still to be hurt. A plain bullet goes from 1 to 0 and hits; a piercing
        // one hits 30 times, and from the 31st contact on it flies through without effect until a
        // wall or its timer ends it.
        hit_points -= 1;
        if (hit_points < 0) return;
        hit_monster(m_other);
        spawn_impact(type);
        // Must come before the deactivation, which would hide a trail that is still a child. A
        // piercing bullet also loses its trail here, at its first hit, and flies on without one.
        detach_trail();
        if (!(chipset_live_data && chipset_live_data->piercing_flag)) game_object().set_active(false);
    } else if (m_other.compare_tag("wall2")) {
        // The plasma field passes through walls.
        if (type == T::PLASMA_FIELD) return;
        detach_trail();
        hit_points = 1;
        game_object().set_active(false);
    }
}

void Bullet::hit_monster(engine::GameObject& m_monster) {
    if (!chipset_live_data) return;
    const ChipsetLiveData& e = *chipset_live_data;
    // Kept in the member because spawn_impact() hands the same value to the splash, so the hit has
    // to be worked out before the impact is spawned.
    if (e.chipset_type == T::TURRET_ICE || e.chipset_type == T::ICE_PUNCH) ice_amount = e.ice_hole_life_time;
    // headshot_rate is a percentage: at 5, about one hit in twenty is a head shot.
    const bool head_shot = engine::random().range(0.0f, 100.0f) < e.headshot_rate;
    const PlayerHit hit = roll_hit(e.atk_dmg, e.crt_rate, e.crt_atk);
    const int landed = deal_hit(m_monster, hit, head_shot, ice_amount, stun_amount);
    if (auto* robot = _player1.get()) {
        robot->life_stolen_event(landed, e.life_stolen);
        robot->credit_hit(e.chipset_type, landed, &e);
    }
}

void Bullet::spawn_impact(int m_type) {
    auto* robot = _player1.get();
    if (!robot || !robot->_pM) return;
    ObjHandle made = robot->_pM->get_pbullet_i(impact_num, transform().position(), transform().rotation());
    engine::GameObject* impact = made.get();
    if (!impact || !chipset_live_data || !explodes(m_type)) return;
    const ChipsetLiveData& e = *chipset_live_data;
    if (auto* sound = SoundManager::Instance()) {
        if (m_type == T::HIGHTECH_MINE) sound->PlayFx(sound->fx_clips.hightech_mine_explosion);
        if (m_type == T::BLACK_HOLE_MINE) sound->PlayFx(sound->fx_clips.blackhole_mine_vacuum);
        if (m_type == T::POISON_GAS_MINE) sound->PlayFx(sound->fx_clips.poison_mine_explosion);
    }
    if (auto* splash = impact->get_component<BulletSplash>()) {
        splash->init_bullet_splash(e.splash_dmg, e.crt_rate, e.crt_atk, ice_amount, stun_amount);
        splash->credit_to(robot, m_type, &e);
        // The radius is worked out from the template, since a reused impact still has its last
        // enlarged one. A template radius of 2 with a buff of 0.2 gives 2.4 every time, where
        // scaling the impact itself would give 2.88 on the second use.
        ObjHandle reference = robot->_pM->pbullet_i_template(impact_num);
        const auto* ref = reference ? reference->get_component<engine::CircleCollider2D>() : nullptr;
        if (auto* circle = impact->get_component<engine::CircleCollider2D>()) {
            // The option's percent is already a fraction in the entry.
            if (ref) circle->set_radius(ref->radius() * (1 + e.splash_range_buff));
            // BulletSplash switches this collider off after its hit, so a reused impact needs it
            // switched on again.
            circle->set_enabled(true);
        }
    }
    // For these two mines ice_hole_life_time is the lifetime of the area, with 1 added: a value of
    // 3 sets 4.
    if (m_type == T::BLACK_HOLE_MINE || m_type == T::POISON_GAS_MINE)
        if (auto* hide = impact->get_component<CoolTimeHide>())
            hide->targetCooltime = e.ice_hole_life_time + 1;
    // The gas cloud is the impact's first child. It takes the splash damage as its damage per
    // second, on top of the explosion's own hit.
    if (m_type == T::POISON_GAS_MINE && impact->child_count() > 0)
        if (auto* cloud = impact->child(0).get_component<BlackHole>()) {
            cloud->sec_dmg = e.splash_dmg;
            cloud->credit_to(robot, m_type);
        }
}

void Bullet::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_player1", _player1);
    m_visitor("sniper_trail_obj", sniper_trail_obj);
}

}  // namespace chipstorm
