/*
 * Applies a weapon's effect to each enemy that enters its collider. init_bullet() copies the
 * attack numbers, and for the plasma field it starts a pulse that makes monsters standing inside
 * enter again. A period above 0 schedules the return to the pool. The trigger callback then either
 * sets the monster burning or deals a rolled hit with credit, life steal and an impact.
 */
#include "combat/bullet_circle.hpp"

#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/player_hit.hpp"
#include "data/identifiers.hpp"
#include "platform/core/ref_visitor.hpp"

namespace chipstorm {

void BulletCircle::init_bullet(float m_period, ChipsetLiveData* m_chipset_live_data, Player1* m_player1) {
    const int type = m_chipset_live_data ? m_chipset_live_data->chipset_type : -1;
    if (type == CHIPSET_TYPE::FLAME_THROWER) fire_time = flame_burn_time;
    // The numbers are copied, so the area can still roll its hits after the robot and its entry
    // are gone. Without an entry the values already set on the object stay in use.
    if (m_chipset_live_data) {
        atk_dmg = m_chipset_live_data->atk_dmg;
        crt_rate = m_chipset_live_data->crt_rate;
        crt_atk = m_chipset_live_data->crt_atk;
    }
    my_chipset_live_data = m_chipset_live_data;
    player1 = m_player1 ? m_player1->handle_as<Player1>() : engine::Handle<Player1>{};
    // The routine id guards against a second pulse when a running field is initialised again;
    // on_disable() clears it so that the next activation can start one.
    if (type == CHIPSET_TYPE::PLASMA_FIELD && plasma_co == 0) {
        if (!my_col2d) {
            if (auto* c = game_object().get_component<engine::CircleCollider2D>())
                my_col2d = c->handle_as<engine::CircleCollider2D>();
        }
        plasma_co = start_routine(plasma_pulse());
    }
    if (m_period > 0) {
        // A return left from an earlier call would put the field away too soon.
        if (period_call_ != 0) cancel_invoke(period_call_);
        period_call_ = invoke([this] { put_back(); }, m_period);
    }
}

// A field that ends goes back to its pool rather than being destroyed, so the next
// one is reused.
void BulletCircle::put_back() {
    period_call_ = 0;
    game_object().set_active(false);
    if (auto* pool = home.get()) game_object().set_parent(pool);
}

// Monsters standing in the field are hit again each second: the collider blinks.
engine::Routine BulletCircle::plasma_pulse() {
    for (int wake = 1;; ++wake) {
        co_await engine::wait_seconds(0.1f);
        if (!game_object().active_in_hierarchy()) break;
        // Ten waits of 0.1 s make about one second between blinks. The short waits let the loop
        // notice sooner that the field was put away.
        if (wake % 10 != 0) continue;
        if (auto* c = my_col2d.get()) c->set_enabled(false);
        co_await engine::wait_seconds(0.01f);
        if (auto* c = my_col2d.get()) c->set_enabled(true);
    }
    plasma_co = 0;
}

void BulletCircle::on_trigger_enter(engine::GameObject& m_other) {
    if (!m_other.compare_tag("enemy")) return;
    auto* robot = player1.get();
    if (!robot) my_chipset_live_data = nullptr;  // the entry went with the robot
    const int type = my_chipset_live_data ? my_chipset_live_data->chipset_type : -1;
    // The flame deals no direct hit: it hands atk_dmg and the burn time to the monster, and no
    // credit, life steal or impact follows here.
    if (fire_time > 0) {
        if (auto* monster = m_other.get_component<EnemyMonster>()) monster->set_fire_dmg(atk_dmg, fire_time);
        return;
    }
    const float slow = my_chipset_live_data ? my_chipset_live_data->ice_hole_life_time : 0;
    // Comes before the robot check, so the hit lands even if nobody is left to credit.
    const int landed = deal_hit(m_other, roll_hit(atk_dmg, crt_rate, crt_atk), false, slow, 0);
    if (!robot) return;
    robot->credit_hit(type, landed, my_chipset_live_data);
    if (landed > 0 && my_chipset_live_data)
        robot->life_stolen_event(landed, my_chipset_live_data->life_stolen);
    if (impact_num > 0 && robot->_pM)
        robot->_pM->get_pbullet_i(impact_num, m_other.transform().position(), m_other.transform().rotation());
}

void BulletCircle::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("player1", player1);
    m_visitor("my_col2d", my_col2d);
    m_visitor("home", home);
}

}  // namespace chipstorm
