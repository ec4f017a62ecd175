#include "combat/bullet.hpp"

#include "combat/damage_target.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "platform/base/random.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

void Bullet::init_bullet(int m_impact_num, float m_period, ChipsetLiveData* m_live_data, Player1* m_player1) {
    impact_num = m_impact_num;
    period = m_period;
    chipset_live_data = m_live_data;
    _player1 = m_player1 ? m_player1->handle_as<Player1>() : engine::Handle<Player1>{};
    hit_points = m_live_data && m_live_data->piercing_flag ? piercing_hits : 1;
    if (period > 0) {
        if (disable_timer_co != 0) stop_routine(disable_timer_co);
        disable_timer_co = start_routine(disable_timer());
    }
}

engine::Routine Bullet::disable_timer() {
    while (period > 0) {
        co_await engine::next_frame();
        period -= time().delta_time();
    }
    disable_timer_co = 0;
    game_object().set_active(false);
}

void Bullet::on_trigger_enter(engine::GameObject& m_other) {
    if (!game_object().active_in_hierarchy()) return;
    // The entry lives in the robot; once the robot is gone (death, revival) a bullet
    // still in flight must not read it. It could land no damage then anyway.
    if (!_player1.get()) chipset_live_data = nullptr;
    const int type = chipset_live_data ? chipset_live_data->chipset_type : 0;
    if (m_other.compare_tag("enemy")) {
        hit_points -= 1;
        if (hit_points < 0) return;
        hit_monster(m_other);
        spawn_impact();
        if (!(chipset_live_data && chipset_live_data->piercing_flag)) game_object().set_active(false);
    } else if (m_other.compare_tag("wall2")) {
        if (type == CHIPSET_TYPE::PLASMA_FIELD) return;
        hit_points = 1;
        game_object().set_active(false);
    }
}

void Bullet::hit_monster(engine::GameObject& m_monster) {
    if (!chipset_live_data) return;
    const ChipsetLiveData& e = *chipset_live_data;
    if (e.chipset_type == CHIPSET_TYPE::TURRET_ICE || e.chipset_type == CHIPSET_TYPE::ICE_PUNCH)
        ice_amount = e.ice_hole_life_time;
    const float head_roll = engine::random().range(0.0f, 100.0f);
    const float crt_roll = engine::random().range(0.0f, 100.0f);
    const bool critical = crt_roll < e.crt_rate;
    const int damage = critical ? static_cast<int>(e.crt_atk * static_cast<float>(e.atk_dmg)) : e.atk_dmg;
    const bool head_shot = head_roll < e.headshot_rate;
    int landed = 0;
    if (auto* target = m_monster.get_component<DamageTarget>())
        landed = target->dmg_event(damage, critical, head_shot, ice_amount, stun_amount, 0);
    else if (auto* monster = m_monster.get_component<EnemyMonster>())
        landed = monster->dmg_event(damage, critical, head_shot, ice_amount, stun_amount, 0);
    else
        return;
    if (auto* robot = _player1.get()) robot->life_stolen_event(landed, e.life_stolen);
}

void Bullet::spawn_impact() {
    auto* robot = _player1.get();
    if (!robot || !robot->_pM) return;
    robot->_pM->get_pbullet_i(impact_num, transform().position(), transform().rotation());
}

void Bullet::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_player1", _player1);
    m_visitor("sniper_trail_obj", sniper_trail_obj);
}

}  // namespace chipstorm
