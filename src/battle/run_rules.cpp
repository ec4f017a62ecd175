/*
 * Computes a battle run's numbers, texts and positions from the arguments alone, with no state
 * kept between calls. The gain from kill_exp is what add_kill_exp scales down as the total grows,
 * drop_scale gives the range that roll_drops draws in, and indicator_angle gives the angle by
 * which indicator_anchor picks a screen edge. The random functions draw from the caller's
 * generator, so the number and order of their draws affect what a seeded run does next.
 */
#include "battle/run_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/text_format.hpp"

namespace chipstorm {

std::string level_text(int m_level) {
    if (m_level >= MAX_RUN_LEVEL) return "Lv.<color=orange>MAX</color>";
    return "Lv" + two_digits(m_level);
}

float level_progress(int m_exp, const std::vector<int>& m_table, int m_level) {
    const float lo = static_cast<float>(m_table.at(m_level));
    const float hi = static_cast<float>(m_table.at(m_level + 1));
    // Equal thresholds would divide by zero, so the bar is simply full or empty. Otherwise 150
    // experience between 100 and 300 gives 0.25.
    if (hi <= lo) return m_exp >= hi ? 1.0f : 0.0f;
    return std::clamp((static_cast<float>(m_exp) - lo) / (hi - lo), 0.0f, 1.0f);
}

int kill_exp(int m_monster_exp, float m_add_datachip_buff) {
    int g = m_monster_exp;
    // The bonus is truncated before it is added: 15 with a buff of 0.25 gains 3, giving 18.
    if (m_add_datachip_buff > 0) g += static_cast<int>(m_add_datachip_buff * static_cast<float>(g));
    return g;
}

int add_kill_exp(int m_exp, int m_gain, int m_last_threshold) {
    // The band depends on the total before the kill, so one gain may cross a limit: 99999 plus a
    // gain of 40 becomes 100009, and only then does growth stop.
    if (m_exp < m_last_threshold) return m_exp + m_gain;
    if (m_exp < 75000) return m_exp + m_gain / 2;
    if (m_exp <= 99999) return m_exp + m_gain / 4;
    return m_exp;
}

float drop_scale(int m_field_ruby_cnt, bool m_epic_flag) {
    if (m_field_ruby_cnt > 300) return 500;
    if (m_field_ruby_cnt > 200) return 400;
    if (m_field_ruby_cnt > 150) return 300;
    return m_epic_flag ? 250.0f : 100.0f;
}

DropRoll roll_drops(const DropChances& m_chances, float m_scale, bool m_boss_flag, bool m_single_boss,
                    bool m_spawn_flag, engine::Random& m_random) {
    DropRoll out;
    // With a rate of 5, a buff of 0.2 and a scale of 100, rolls up to 6 drop a medikit. The size
    // is drawn only after a hit, so a miss uses one random number and a hit two.
    if (m_random.range(0.0f, m_scale) <= m_chances.medikit_drop_rate * (1 + m_chances.add_medikit_buff))
        out.medikit = m_random.range(0.0f, 100.0f) <= 15 ? MedikitDrop::large : MedikitDrop::small;
    if (m_spawn_flag) return out;
    const float ruby_scale = m_boss_flag && m_single_boss ? 1.0f : m_scale;
    if (m_random.range(0.0f, ruby_scale) <= m_chances.ruby_drop_rate * (1 + m_chances.add_ruby_buff))
        out.ruby = m_random.range(0.0f, 100.0f) < 7 || m_boss_flag ? RubyDrop::large : RubyDrop::small;
    return out;
}

std::string wave_text(int m_current_wave, int m_wave_count) {
    return "<size=20>WAVE</size>\n" + two_digits(m_current_wave) + "/" + two_digits(m_wave_count);
}

engine::Vec2 draw_spawn_point(engine::Vec2 m_top_left, engine::Vec2 m_bot_right, engine::Vec2 m_robot,
                              engine::Random& m_random) {
    engine::Vec2 p;
    for (int draw = 0; draw < 200; ++draw) {
        p.x = m_random.range(m_top_left.x, m_bot_right.x);
        p.y = m_random.range(m_bot_right.y, m_top_left.y);
        const float dx = p.x - m_robot.x;
        const float dy = p.y - m_robot.y;
        // Compares squared distances, hence 100 for a distance of 10.
        if (dx * dx + dy * dy > 100.0f) break;
    }
    return p;
}

float indicator_angle(engine::Vec2 m_robot, engine::Vec2 m_target) {
    const float dx = m_target.x - m_robot.x;
    const float dy = m_target.y - m_robot.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return 0;
    // acos gives only 0 to 180 degrees, so the side comes from the x comparison below. The clamp
    // keeps rounding from pushing the cosine outside acos's domain.
    float b = std::acos(std::clamp(dy / len, -1.0f, 1.0f)) * 57.29578f;
    if (m_robot.x > m_target.x) b = -b;
    return b;
}

engine::Vec2 indicator_anchor(float m_b, engine::Vec2 m_d, float m_a) {
    const float dx = m_d.x;
    const float dy = m_d.y;
    // A zero divisor would only come from a target at the screen centre, which is on screen.
    auto safe = [](float v) { return v == 0 ? 1e-6f : v; };
    // The sectors are tested in the order top, right, left, bottom, so a shared boundary angle
    // goes to the earlier one. With m_a 45, m_b 14 and offset (0.1, 0.4), the top edge is chosen
    // and x is 0.1 * 0.46 / 0.4 + 0.5 = 0.615.
    if (-m_a <= m_b && m_b <= m_a) return {std::clamp(dx * 0.46f / safe(dy) + 0.5f, 0.06f, 0.94f), 0.96f};
    if (m_a <= m_b && m_b <= 180 - m_a)
        return {0.94f, std::clamp(dy * 0.44f / safe(dx) + 0.5f, 0.04f, 0.96f)};
    // dx is negative on the left, so the negative factor keeps targets above the centre in the
    // upper half: offset (-0.4, 0.1) gives y 0.61.
    if (m_a - 180 <= m_b && m_b <= -m_a)
        return {0.06f, std::clamp(dy * -0.44f / safe(dx) + 0.5f, 0.04f, 0.96f)};
    return {std::clamp(dx * -0.46f / safe(dy) + 0.5f, 0.06f, 0.94f), 0.04f};
}

}  // namespace chipstorm
