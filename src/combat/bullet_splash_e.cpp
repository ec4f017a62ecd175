/*
 * Hurts the robot when it enters a monster bullet's impact area. The colliders go on with each
 * activation and off after a touch, and animation events can also switch them, which limits the
 * damage to part of the animation.
 */
#include "combat/bullet_splash_e.hpp"

#include "combat/colliders.hpp"
#include "combat/skill_tally.hpp"
#include "platform/core/game_object.hpp"

namespace chipstorm {

// A fresh activation may hurt again.
void BulletSplash_e::on_enable() {
    set_collider(true);
}

void BulletSplash_e::on_trigger_enter(engine::GameObject& other) {
    if (!other.compare_tag("player1")) return;
    // Passes no slow amount and type 0.
    if (_pM) hurt_robot(*_pM, skill_type, atk_dmg, 0, true, 0);
    set_collider(false);
}

void BulletSplash_e::on_animation_event(std::string_view m_name, const engine::AnimationEventArg& m_arg) {
    (void)m_arg;
    if (m_name == "splash_on") set_collider(true);
    if (m_name == "splash_off") set_collider(false);
}

void BulletSplash_e::set_collider(bool m_on) {
    set_colliders_enabled(game_object(), m_on);
}

}  // namespace chipstorm
