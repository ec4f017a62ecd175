#pragma once
// The run's arithmetic, kept apart from the scene so it reads as the rules do:
// level text and progress, experience per kill, drop ranges, read-outs, spawn
// points and indicator placement.

#include <string>
#include <vector>

#include "platform/base/random.hpp"
#include "platform/core/math.hpp"

namespace chipstorm {

inline constexpr int MAX_RUN_LEVEL = 50;

// "Lv07", or the orange MAX text from level 50 on.
std::string level_text(int m_level);
// Progress inside level m_level, clamped to 0..1; m_table needs entry m_level + 1.
float level_progress(int m_exp, const std::vector<int>& m_table, int m_level);
// Experience a kill is worth after the robot's datachip buff (a fraction).
int kill_exp(int m_monster_exp, float m_add_datachip_buff);
// Adds a kill's experience: full below the table's last entry, halved up to
// 75000, quartered up to 99999, nothing beyond.
int add_kill_exp(int m_exp, int m_gain, int m_last_threshold);
// Upper end of every drop roll; more rubies on the field make drops rarer.
float drop_scale(int m_field_ruby_cnt, bool m_epic_flag);

enum class MedikitDrop { none, small, large };
enum class RubyDrop { none, small, large };

struct DropRoll {
    MedikitDrop medikit = MedikitDrop::none;
    RubyDrop ruby = RubyDrop::none;
};

struct DropChances {
    float medikit_drop_rate = 0;
    float ruby_drop_rate = 0;
    float add_medikit_buff = 0;
    float add_ruby_buff = 0;
};

// The medikit roll for every monster, the ruby roll unless summoned; a boss that
// is the only registered one rolls its ruby in 0..1 and always drops the large one.
DropRoll roll_drops(const DropChances& m_chances, float m_scale, bool m_boss_flag, bool m_single_boss,
                    bool m_spawn_flag, engine::Random& m_random);

std::string wave_text(int m_current_wave, int m_wave_count);

// A uniform point of the area that is farther than 10 from the robot; the 200th
// draw is taken whatever its distance.
engine::Vec2 draw_spawn_point(engine::Vec2 m_top_left, engine::Vec2 m_bot_right, engine::Vec2 m_robot,
                              engine::Random& m_random);

// Anchor (viewport 0..1) of an edge indicator for angle m_b (degrees from up,
// positive to the right), viewport offset from centre m_d and sector half-width m_a.
engine::Vec2 indicator_anchor(float m_b, engine::Vec2 m_d, float m_a);
// Angle of the robot-to-target vector from straight up, positive to the right.
float indicator_angle(engine::Vec2 m_robot, engine::Vec2 m_target);

}  // namespace chipstorm
