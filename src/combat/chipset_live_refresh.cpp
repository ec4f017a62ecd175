// Live weapon values of the picked chipsets (the robot's refresh, step 5).

#include <algorithm>

#include "combat/player1_buff_calc.hpp"
#include "data/identifiers.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;
namespace O = ITEM_OPTION_ID;

// This is an inclusive range test, so it holds only while the turret ids stay contiguous from
// TURRET_RIFLE to TURRET_HEALING. The turret overrides at the end of the refresh depend on this
// answer.
bool is_turret(int m_type) {
    return m_type >= T::TURRET_RIFLE && m_type <= T::TURRET_HEALING;
}
bool is_mine(int m_type) {
    return m_type >= T::HIGHTECH_MINE && m_type <= T::POISON_GAS_MINE;
}

// Types whose plus levels raise the damage column.
bool plus_raises_damage(int m_type) {
    return (m_type >= 0 && m_type <= 8) || (m_type >= 11 && m_type <= 13) || m_type == 15 || m_type == 20 ||
           m_type == 21 || m_type == 23 || m_type == 24;
}

bool has_splash_damage(int m_type) {
    return m_type == T::ROCKET_PUNCH || m_type == T::TURRET_ROCKET || m_type == T::TURRET_ICE ||
           is_mine(m_type);
}

// The cast drops the fraction toward zero, so 12.9 gives 12. Callers truncate their terms one by
// one, so two halves in separate terms do not add up to a whole point.
int trunc(float m_v) {
    return static_cast<int>(m_v);
}

}  // namespace

// Rewrites the entries in place, because volleys and projectiles hold pointers to them. The index
// in m_live is the chipset's index in the data table. A chipset that fails one of the checks at
// the top of the loop is skipped, and its entry keeps what it held.
void Player1BuffCalc::refreshChipsetLiveData(const Player1Stats& m_stats,
                                             std::vector<ChipsetLiveData>& m_live,
                                             CircleBulletState& m_circle) const {
    const int count =
        std::min(static_cast<int>(m_live.size()), static_cast<int>(dm_.chipsetInformData.chipsets.size()));
    for (int c = 0; c < count; ++c) {
        const ChipsetInform& info = dm_.chipsetInformData.chipsets[static_cast<std::size_t>(c)];
        const int level = run_level(c);
        const int g = grade(c);
        if (level <= 0 || g < 0) continue;
        // Row 1 is the base of every plus bonus, so the table needs at least two rows as well as
        // the current level's own.
        if (level >= static_cast<int>(info.level_data.size()) || info.level_data.size() < 2) continue;
        if (g >= static_cast<int>(info.grade_data.size())) continue;
        const level_data& row = info.level_data[static_cast<std::size_t>(level)];
        const level_data& row1 = info.level_data[1];
        if (row.timer <= 0) continue;

        ChipsetLiveData& e = m_live[static_cast<std::size_t>(c)];
        const auto G = [&](int o) { return get_grade_amount(c, o); };
        const float p = static_cast<float>(plus(c));
        // atk_buff is a fraction while the grade option is a percentage: a buff of 0.2 and an
        // option of 15 give 0.35.
        const float A = m_stats.atk_buff + G(O::ATK) * 0.01f;
        const float spd = std::min(G(O::ATK_SPEED) + m_stats.atk_speed_buff, MAX_VALUE::ATK_SPEED);

        // Plus bonus and cool-down follow the type held before this refresh.
        int D = row.value1;
        float F = row.fvalue1;
        float B = row.bspeed;
        // Read the old type before e.chipset_type is overwritten below. The plus bonus and the
        // cool-down branch on held, while the later steps branch on type. With plus 3, a level 1
        // value of 50 and a current value of 80, D becomes 50 x 0.1 x 3 + 80 = 95.
        const int held = e.chipset_type;
        if (plus_raises_damage(held))
            D = trunc(static_cast<float>(row1.value1) * 0.1f * p + static_cast<float>(row.value1));
        else if (held == T::SHIELD)
            F = row.fvalue1 + row1.fvalue1 * 0.1f * p;
        else if (held == T::TURRET_ICE)
            B = row.bspeed + row1.bspeed * 0.1f * p;
        // The shield adds its COOL_TIME percentage, so a negative option shortens it: -20 turns 10
        // into 8. The other types lose the capped attack speed instead: 25 turns 2 into 1.5.
        e.chipset_target_timer = held == T::SHIELD ? row.timer + row.timer * G(O::COOL_TIME) * 0.01f
                                                   : row.timer - spd * 0.01f * row.timer;

        const int type = info.grade_data[static_cast<std::size_t>(g)].type;
        e.chipset_type = type;
        e.atk_range = row.range + row.range * G(O::ATK_RANGE);
        // Each bonus is truncated before the sum. With D = 95, A = 0.35, atk_max_hp = 0.015 and
        // max_hp = 1500 this is 95 + 33 + 22 = 150.
        e.atk_dmg = D + trunc(A * static_cast<float>(D)) + trunc(m_stats.atk_max_hp * m_stats.max_hp);
        e.life_stolen = (m_stats.life_stolen_per_hit + G(O::HP_STOLEN)) * 0.01f;
        e.impact_type = type == T::PLASMA_FIELD ? 1 : 0;
        e.crt_rate = m_stats.crt_rate + G(O::CRT_RATE);
        e.crt_atk = m_stats.crt_atk + G(O::CRT_ATK);
        // Percentages become a fraction here, and this must come before the splash_range lines
        // below, which multiply by it.
        e.splash_range_buff = (m_stats.splash_range_buff + G(O::SPLASH_RANGE)) * 0.01f;

        // From here on a field is written only for the types named in its test. For other types
        // the entry keeps its earlier value.
        if (type == T::SNIPER) e.headshot_rate = G(O::HEAD_SHOT);
        if (type == T::PLASMA_FIELD) e.splash_range = row.fvalue2 * (1 + e.splash_range_buff);
        if (type == T::MULTISHOT) e.multishot_cnt = row.value2 + trunc(G(O::ADD_MULTI_SHOT));
        if (has_splash_damage(type)) {
            // Splash damage takes the plus bonus from value2, and by the new type rather than the
            // held one.
            const int E = trunc(static_cast<float>(row1.value2) * 0.1f * p + static_cast<float>(row.value2));
            e.splash_dmg = E + trunc(A * static_cast<float>(E));
        }
        if (type == T::BLACK_HOLE_MINE || type == T::POISON_GAS_MINE)
            e.ice_hole_life_time = F + F * G(O::BLACKHOLE_TIME) * 0.01f;
        if (type == T::TURRET_ICE) e.ice_hole_life_time = B + B * G(O::ICE_LIFETIME) * 0.01f;
        if (type == T::ICE_PUNCH) e.ice_hole_life_time = F + F * G(O::ICE_LIFETIME) * 0.01f;
        if (type == T::LAZER_BEAM) {
            e.atk_dmg2 = row.value2;
            e.splash_range = static_cast<float>(row.value2);
            e.laser_one_man = get_grade_bool(c, O::ONE_ENEMY_FIRST);
        }
        if (type == T::DEFAULT_GUN || type == T::SHOT_GUN || type == T::BOMBARDING) {
            e.piercing_flag = get_grade_bool(c, O::PIERCING);
            e.doubleshot_flag = get_grade_bool(c, O::DOUBLE_SHOT);
        }
        if (type == T::SHIELD) e.invincible_time = F + F * G(O::SHIELD_TIME) * 0.01f;
        if (type == T::SPKIY_DISK) {
            // The orbit state is shared by the whole robot, not kept per entry. The option counts
            // extra blades, so none still leaves one.
            m_circle.circle_bullet_cnt = get_grade_cnt(c, O::ADD_CIRCLE) + 1;
            m_circle.circle_bullet_index = c;
            // The cap of 60 keeps the time above zero: a timer of 3 with an option of 80 gives
            // 1.2, not 0.6.
            m_circle.circle_bullet_speed =
                row.timer - row.timer * std::min(G(O::CIRCLE_SPEED), 60.0f) * 0.01f;
        }
        if (type == T::FLAME_THROWER || type == T::BOMBARDING || type == T::SONIC_BOOM)
            e.splash_range = row.fvalue1 * (1 + e.splash_range_buff);
        if (type == T::TESLA_COIL) e.tesla_cnt = row.value2 + get_grade_cnt(c, O::TESLA_ENEMY_ADD);

        if (is_turret(type)) {
            // Turrets replace the range, damage and cool-down computed above, so attack buffs, the
            // max-HP bonus and attack speed do not reach these three fields. This block must
            // therefore stay after the general formulas.
            e.atk_range = row.range * (1 + m_stats.turret_buff_range);
            e.atk_dmg =
                D + trunc((m_stats.turret_buff_value + G(O::TURRET_BUFF) * 0.01f) * static_cast<float>(D));
            // The clamp lets the cool-down only shrink, by 65% at most. A buff of -0.5 and an
            // option of -30 sum to -0.8 and are held at -0.65, so a timer of 10 becomes 3.5.
            e.chipset_target_timer =
                row.timer *
                (1 + std::clamp(m_stats.turret_buff_cooltime + G(O::TURRET_COOLTIME) * 0.01f, -0.65f, 0.0f));
            e.turret_atk_timer = type == T::TURRET_HEALING ? row.fvalue1 * (1 + G(O::TURRET_RANGE) * 0.01f)
                                                           : F - F * m_stats.turret_atk_speed_buff;
            e.turret_life_time =
                row.fvalue2 * (1 + m_stats.turret_buff_lifetime + G(O::TURRET_LIFETIME) * 0.01f);
        }
        // Healing is truncated once, over the whole sum: D = 40 with a buff of 0.25 and an option
        // of 25 gives 20 + 40 = 60.
        if (type == T::TURRET_HEALING)
            e.healing_field_value =
                trunc((G(O::TURRET_BUFF) * 0.01f + m_stats.turret_buff_value) * static_cast<float>(D) +
                      static_cast<float>(D));
    }
}

}  // namespace chipstorm
