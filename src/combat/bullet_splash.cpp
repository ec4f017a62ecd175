/*
 * Deals the area hit of an explosion. Bullet::spawn_impact() loads the damage values and the
 * credit and enables the circle; the first enemy to enter then takes a rolled hit and the circle
 * is switched off.
 */
#include "combat/bullet_splash.hpp"

#include "combat/player1.hpp"
#include "combat/player_hit.hpp"
#include "platform/physics/circle_collider2d.hpp"

namespace chipstorm {

void BulletSplash::init_bullet_splash(int m_atk, float m_crt_rate, float m_crt_atk, float m_ice,
                                      float m_stun) {
    atk_dmg = m_atk;
    crt_rate = m_crt_rate;
    crt_atk = m_crt_atk;
    ice_time = m_ice;
    stun_time = m_stun;
}

void BulletSplash::credit_to(Player1* m_player1, int m_chipset_type, const ChipsetLiveData* m_entry) {
    credit_ = m_player1 ? m_player1->handle_as<Player1>() : engine::Handle<Player1>{};
    credit_type_ = m_chipset_type;
    credit_entry_ = m_entry;
}

void BulletSplash::on_trigger_enter(engine::GameObject& m_other) {
    if (!m_other.compare_tag("enemy")) return;
    const int landed = deal_hit(m_other, roll_hit(atk_dmg, crt_rate, crt_atk), false, ice_time, stun_time);
    // The entry belongs to the robot, so it is passed on only while the robot's handle still
    // resolves.
    if (auto* robot = credit_.get()) robot->credit_hit(credit_type_, landed, credit_entry_);
    // Stays off until the next explosion enables it again.
    if (auto* circle = game_object().get_component<engine::CircleCollider2D>()) circle->set_enabled(false);
}

}  // namespace chipstorm
