#pragma once
// One hit of the robot's weapons: the critical roll and the touched object's
// damage intake (a monster or any other DamageTarget).

#include "platform/core/game_object.hpp"

namespace chipstorm {

struct PlayerHit {
    int damage = 0;
    bool critical = false;
};

// Critical when a roll in [0, 100] is below m_crt_rate: trunc(m_crt_atk x m_atk).
PlayerHit roll_hit(int m_atk, float m_crt_rate, float m_crt_atk);

// The damage that landed; 0 when the object takes none.
int deal_hit(engine::GameObject& m_target, const PlayerHit& m_hit, bool m_head_shot, float m_slow,
             float m_stun);

}  // namespace chipstorm
