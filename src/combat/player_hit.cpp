/*
 * Rolls a weapon hit and hands it to the DamageTarget on the touched object, returning what landed
 * so callers can credit it.
 */
#include "combat/player_hit.hpp"

#include "combat/damage_target.hpp"
#include "platform/base/random.hpp"

namespace chipstorm {

PlayerHit roll_hit(int m_atk, float m_crt_rate, float m_crt_atk) {
    // A rate of 0 cannot pass this strict test. A critical 15 at 1.5 deals 22.
    const bool critical = engine::random().range(0.0f, 100.0f) < m_crt_rate;
    return {critical ? static_cast<int>(m_crt_atk * static_cast<float>(m_atk)) : m_atk, critical};
}

int deal_hit(engine::GameObject& m_target, const PlayerHit& m_hit, bool m_head_shot, float m_slow,
             float m_stun) {
    auto* target = m_target.get_component<DamageTarget>();
    return target ? target->dmg_event(m_hit.damage, m_hit.critical, m_head_shot, m_slow, m_stun, 0) : 0;
}

}  // namespace chipstorm
