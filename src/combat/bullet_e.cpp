/*
 * Carries a monster's shot to the robot or to a point on the ground. The short init_bullet() only
 * stores the values and leaves the motion to the shooter, while the long one flies the bullet with
 * a tween that ends in impact_event(). A touch goes through AttackPlayer(), which hurts the robot
 * first and then ends in the same impact_event(), where the impact is placed and the bullet
 * deactivated.
 */
#include "combat/bullet_e.hpp"

#include "combat/bullet_splash_e.hpp"
#include "combat/skill_tally.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace chipstorm {
namespace {

// Largest offset on each axis: a throw at (4, 2) lands with x from 2.5 to 5.5 and y from 0.5 to
// 3.5.
constexpr float throw_scatter = 1.5f;

}  // namespace

void Bullet_e::init_bullet(int m_target, int m_atk_dmg, BattleContext* m_pM) {
    impact_num = m_target;
    atk_dmg = m_atk_dmg;
    _pM = m_pM;
    // Clears the skill of the last flight; a shooter that fires for a skill has to set skill_type
    // after this call.
    skill_type = -1;
}

void Bullet_e::init_bullet(int m_target, int m_atk_dmg, float m_bullet_speed, int m_splash_dmg,
                           engine::Vec3 m_target_pos, BattleContext* m_pM) {
    impact_num = m_target;
    atk_dmg = m_atk_dmg;
    splash_dmg = m_splash_dmg;
    _pM = m_pM;
    skill_type = -1;
    // An earlier flight must not pull against the new one or fire its own landing.
    engine::kill_tweens(game_object());
    // The throw is flown by the tween alone; a pooled body may still carry an old push.
    if (auto* body = game_object().get_component<engine::Rigidbody2D>()) body->set_velocity({0, 0});
    const float x = engine::random().range(-throw_scatter, throw_scatter);
    const float y = engine::random().range(-throw_scatter, throw_scatter);
    const engine::Vec3 landing{m_target_pos.x + x, m_target_pos.y + y, m_target_pos.z};
    engine::tween_position(game_object(), landing, m_bullet_speed)
        .speed_based()
        .ease(engine::Ease::linear)
        .on_complete([this] { impact_event(); });
}

void Bullet_e::impact_event() {
    if (impact_num >= 0 && _pM) {
        if (auto* impact = _pM->get_ebullet_impact(impact_num).get()) {
            impact->set_active(true);
            if (auto* splash = impact->get_component<BulletSplash_e>()) {
                splash->_pM = _pM;
                // The splash reports its damage under the same skill as the bullet.
                splash->skill_type = skill_type;
                if (splash_dmg > 0) splash->atk_dmg = splash_dmg;
            }
            impact->transform().set_position(transform().position());
            impact->transform().set_rotation(transform().rotation());
        }
    }
    engine::kill_tweens(game_object());
    game_object().set_active(false);
}

void Bullet_e::on_disable() {
    engine::kill_tweens(game_object());
}

void Bullet_e::AttackPlayer() {
    if (_pM) hurt_robot(*_pM, skill_type, atk_dmg, slow_amount, true, type);
    impact_event();
}

}  // namespace chipstorm
