#pragma once
// What a player hit needs of its target: the damage intake. Projectiles ask the
// touched object for this first and for a monster second, so anything that can
// be shot (a stand-in, a destructible prop) needs only this.

namespace chipstorm {

class DamageTarget {
public:
    virtual ~DamageTarget() = default;
    // The damage that landed (0 when nothing did).
    virtual int dmg_event(int m_damage, bool m_critical_flag, bool m_head_shot, float m_slow_time,
                          float m_stun_time, int dot_flag) = 0;
};

}  // namespace chipstorm
