#pragma once
// The robot's plain arithmetic: defence, distance defence, life steal, heal
// overflow, angles, weapon looks and the HP bar's segments.

#include <algorithm>
#include <cmath>

namespace chipstorm::player1_rules {

// Ranged hits lose the distance defence share first (d_def is a fraction, at most 1).
inline int distance_reduced(int m_damage, float m_d_def) {
    return m_damage - static_cast<int>(m_d_def * static_cast<float>(m_damage));
}

// Defence keeps a fifth of the hit and never lets the rest drop below 1.
inline int defended(int m_damage, int m_def) {
    if (m_def < 1) return m_damage;
    const float d = static_cast<float>(m_damage);
    return static_cast<int>(std::clamp(d * 0.8f - static_cast<float>(m_def) * 0.2f, 1.0f, 1e9f) + d * 0.2f);
}

// High life-steal rates flatten out in two steps.
inline float life_steal_rate(float m_rate) {
    if (m_rate <= 5) return m_rate;
    const float q = (m_rate - 5) * 0.7f + 5;
    return q <= 10 ? q : (q - 10) * 0.3f + 10;
}

struct Heal {
    float new_hp = 0;
    float healed = 0;  // what actually went in, the number shown
};

// A heal with the heal bonus, cut at max_hp.
inline Heal heal(float m_hp, float m_max_hp, float m_amount, float m_heal_buff) {
    float amount = m_amount + static_cast<float>(static_cast<int>(m_heal_buff * m_amount));
    float hp = m_hp + amount;
    if (hp > m_max_hp) {
        amount -= hp - m_max_hp;
        hp = m_max_hp;
    }
    return {hp, amount};
}

inline float Clamp0360(float m_angle) {
    float result = m_angle - std::ceil(m_angle / 360.0f) * 360.0f;
    if (result < 0) result += 360.0f;
    return result;
}

// Total run level on one mount to the look shown (0..3).
inline int get_weapon_sprite_index(int m_total) {
    return std::clamp(m_total / 3, 0, 3);
}

// "_Steps" of the HP bar material: more segments for a bigger bar.
inline float hp_steps(float m_max_hp) {
    return std::min(std::clamp(m_max_hp - 200.0f, 0.0f, 9000.0f) / 13.0f + 8.0f, 60.0f);
}

}  // namespace chipstorm::player1_rules
