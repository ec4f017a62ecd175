/*
 * Tells the component registry which robot, weapon, drone and turret components prefabs can name,
 * and which of their values a prefab may set. Each entry ties a text name to a C++ type, and each
 * field ties a text name to a member. The names are plain strings, so renaming a member in C++
 * does not rename it for prefabs.
 */
#include "combat/player1_registry.hpp"
#include "presentation/cue_tint.hpp"

#include "combat/beam.hpp"
#include "combat/black_hole.hpp"
#include "combat/bullet.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/bullet_splash.hpp"
#include "combat/cool_time_hide.hpp"
#include "combat/drone1.hpp"
#include "combat/guided_bullet.hpp"
#include "combat/healing_field.hpp"
#include "combat/lightning_arc.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "combat/rotation_circle.hpp"
#include "combat/turret1.hpp"

namespace chipstorm {

// Handle fields come from visit_refs; only the template values are listed here.
void register_player1_components(engine::ComponentRegistry& m_registry) {
    // The cue tint registers itself in the same registry, so this one call covers it as well.
    register_cue_tint(m_registry);
    // bulletForce scales the launch direction in Player1's fireBullet.
    m_registry.add<Player1>("Player1")
        .field("bulletForce", &Player1::bulletForce)
        .field("shrink_speed", &Player1::shrink_speed)
        .field("drone_atk", &Player1::drone_atk);
    // Only a starting value: set_move_speed replaces it with the one from the robot's stats.
    m_registry.add<Player1Movement>("Player1Movement").field("move_speed", &Player1Movement::move_speed);
    m_registry.add<Bullet>("Bullet")
        .field("stun_amount", &Bullet::stun_amount)
        .field("ice_amount", &Bullet::ice_amount);
    m_registry.add<CoolTimeHide>("CoolTimeHide").field("targetCooltime", &CoolTimeHide::targetCooltime);
    m_registry.add<GuidedBullet>("GuidedBullet")
        .field("stun_amount", &GuidedBullet::stun_amount)
        .field("speed", &GuidedBullet::speed)
        .field("rotateSpeed", &GuidedBullet::rotateSpeed);
    m_registry.add<BulletCircle>("BulletCircle").field("impact_num", &BulletCircle::impact_num);
    m_registry.add<BulletSplash>("BulletSplash").field("stun_time", &BulletSplash::stun_time);
    m_registry.add<Beam>("Beam")
        .field("beamEndOffset", &Beam::beamEndOffset)
        .field("textureScrollSpeed", &Beam::textureScrollSpeed)
        .field("textureLengthScale", &Beam::textureLengthScale);
    m_registry.add<BlackHole>("BlackHole")
        .field("hole_flag", &BlackHole::hole_flag)
        .field("hole_strong", &BlackHole::hole_strong);
    m_registry.add<HealingField>("HealingField").field("healing_value", &HealingField::healing_value);
    // For the robot's disk and drone groups this value lasts until refreshCircleBullet or
    // setCircleDrone writes its own speed.
    m_registry.add<RotationCircle>("RotationCircle").field("ro_speed", &RotationCircle::ro_speed);
    m_registry.add<LightningArc>("LightningArc")
        .field("show_time", &LightningArc::show_time)
        .field("jitter", &LightningArc::jitter);
    m_registry.add<Drone1>("Drone1").field("move_speed", &Drone1::move_speed);
    m_registry.add<Turret1>("Turret1").field("circle_bullet_speed", &Turret1::circle_bullet_speed);
}

}  // namespace chipstorm
