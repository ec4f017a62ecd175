#include "combat/player1_registry.hpp"
#include "presentation/cue_tint.hpp"

#include "combat/bullet.hpp"
#include "combat/cool_time_hide.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"

namespace chipstorm {

// Handle fields come from visit_refs; only the template values are listed here.
void register_player1_components(engine::ComponentRegistry& m_registry) {
    register_cue_tint(m_registry);
    m_registry.add<Player1>("Player1")
        .field("bulletForce", &Player1::bulletForce)
        .field("shrink_speed", &Player1::shrink_speed)
        .field("drone_atk", &Player1::drone_atk);
    m_registry.add<Player1Movement>("Player1Movement").field("move_speed", &Player1Movement::move_speed);
    m_registry.add<Bullet>("Bullet")
        .field("stun_amount", &Bullet::stun_amount)
        .field("ice_amount", &Bullet::ice_amount);
    m_registry.add<CoolTimeHide>("CoolTimeHide").field("targetCooltime", &CoolTimeHide::targetCooltime);
}

}  // namespace chipstorm
