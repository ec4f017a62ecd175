/*
 * Computes the robot's stats by adding up contributions from stat levels, chipset grades, passive
 * chipsets, artifacts, event buffs, drones and the robot version. stat_value, get_grade_amount and
 * passive_bonus each supply one kind of contribution, and refresh_stats combines them into the
 * fields of Player1Stats. Most contributions are percentage points, scaled by 0.01 only once
 * summed. Table lookups go through a bounds-checked helper, so a missing entry adds nothing
 * instead of failing.
 */
#include "combat/player1_buff_calc.hpp"

#include <algorithm>

#include "combat/drone_rules.hpp"
#include "data/identifiers.hpp"

namespace chipstorm {
namespace {

// Returns null for an index outside the list. The sign is tested before the cast, since -1 would
// turn into a huge unsigned index. The pointer refers into the list and lasts only as long as its
// storage.
template <class T>
const T* at(const std::vector<T>& m_list, int m_index) {
    if (m_index < 0 || m_index >= static_cast<int>(m_list.size())) return nullptr;
    return &m_list[static_cast<std::size_t>(m_index)];
}

// When the result serves as a row index, a missing entry therefore selects row 0, as in stat_value
// for a stat with no stored level.
int value_or_zero(const std::vector<int>& m_list, int m_index) {
    const int* v = at(m_list, m_index);
    return v ? *v : 0;
}

// An index into both the drone table and the record's drone_grade list.
constexpr int turret_time_drone = 6;

}  // namespace

// Flat points, which get_max_hp adds outside the percentage bonus. Versions other than 1 to 3 add
// none.
int Player1BuffCalc::get_bernard_hp(int m_version) {
    switch (m_version) {
        case 1:
            return 50;
        case 2:
            return 100;
        case 3:
            return 250;
        default:
            return 0;
    }
}

int Player1BuffCalc::get_bernard_def(int m_version) {
    switch (m_version) {
        case 1:
            return 7;
        case 2:
            return 15;
        case 3:
            return 35;
        default:
            return 0;
    }
}

// Falls back to 1 rather than 0, so an unknown version still gives a valid first level.
int Player1BuffCalc::get_bernard_first_level(int m_version) {
    switch (m_version) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 1;
    }
}

// Already a fraction, so get_benard_ar adds it without the 0.01 scaling its other parts need.
float Player1BuffCalc::get_bernard_ailment_resist(int m_version) {
    switch (m_version) {
        case 1:
            return 0.1f;
        case 2:
            return 0.2f;
        case 3:
            return 0.3f;
        default:
            return 0.0f;
    }
}

int Player1BuffCalc::run_level(int m_chipset) const {
    return value_or_zero(run_.chipset_level, m_chipset);
}
// Uses -1 for a missing entry to keep it apart from grade 0, which is enough for most passive
// chipsets in passive_bonus.
int Player1BuffCalc::grade(int m_chipset) const {
    const int* g = at(player_.chipset_grade, m_chipset);
    return g ? *g : -1;
}
int Player1BuffCalc::plus(int m_chipset) const {
    return value_or_zero(player_.chipset_plus, m_chipset);
}

const ChipsetInform* Player1BuffCalc::chipset(int m_chipset) const {
    return at(dm_.chipsetInformData.chipsets, m_chipset);
}

float Player1BuffCalc::stat_value(int m_stat) const {
    const StatData* stat = at(dm_.statInformData.stats, m_stat);
    if (!stat) return 0;
    const float* v = at(stat->level_value, value_or_zero(player_.stat_level, m_stat));
    return v ? *v : 0;
}

// Both options of an artifact are checked separately, so one naming the same option twice adds
// both amounts, and an artifact listed twice counts twice.
float Player1BuffCalc::get_grade_amount(int m_option) const {
    float sum = 0;
    const int chipsets = static_cast<int>(dm_.chipsetInformData.chipsets.size());
    for (int c = 0; c < chipsets; ++c)
        if (run_level(c) > 0) sum += get_grade_amount(c, m_option);
    for (const int id : run_.artifact_list) {
        const ArtifactInform* a = at(dm_.artifactInformData.artifacts, id);
        if (!a) continue;
        if (a->option0 == m_option) sum += a->option_amount0;
        if (a->option1 == m_option) sum += a->option_amount1;
    }
    for (const IdAmount& buff : run_.event_buff_list)
        if (buff.id == m_option) sum += static_cast<float>(buff.amount);
    return sum;
}

// Grades accumulate: at grade 3, with the option on rows 1 and 3 worth 5 and 10, the result is 15.
// Row 0 is skipped as the base row, so grades 0 and -1 give 0.
float Player1BuffCalc::get_grade_amount(int m_chipset, int m_option) const {
    const ChipsetInform* info = chipset(m_chipset);
    if (!info || run_level(m_chipset) < 1) return 0;
    int sum = 0;
    for (int g = 1; g <= grade(m_chipset); ++g)
        if (const auto* row = at(info->grade_data, g); row && row->grade_option == m_option)
            sum += row->option_amount;
    return static_cast<float>(sum);
}

// Counts matching rows and ignores their amounts, so get_grade_bool is true even for an option
// whose amount is 0.
int Player1BuffCalc::get_grade_cnt(int m_chipset, int m_option) const {
    const ChipsetInform* info = chipset(m_chipset);
    if (!info || run_level(m_chipset) < 1) return 0;
    int cnt = 0;
    for (int g = 1; g <= grade(m_chipset); ++g)
        if (const auto* row = at(info->grade_data, g); row && row->grade_option == m_option) ++cnt;
    return cnt;
}

bool Player1BuffCalc::get_grade_bool(int m_chipset, int m_option) const {
    return get_grade_cnt(m_chipset, m_option) > 0;
}

// Takes the value of the current level plus a tenth of the level 1 value per plus level. With 30
// at the current level, 10 at level 1 and plus 2, that is 30 + 10 * 0.1 * 2 = 32. TURRET_OVERKIT
// needs grade 1 first.
float Player1BuffCalc::passive_bonus(int m_chipset) const {
    const int lowest_grade = m_chipset == CHIPSET_ID::TURRET_OVERKIT ? 1 : 0;
    const int level = run_level(m_chipset);
    const ChipsetInform* info = chipset(m_chipset);
    if (!info || grade(m_chipset) < lowest_grade || level < 1) return 0;
    const auto* row = at(info->level_data, level);
    const auto* row1 = at(info->level_data, 1);
    if (!row || !row1) return 0;
    return row->fvalue1 + row1->fvalue1 * 0.1f * static_cast<float>(plus(m_chipset));
}

// The percentage applies to the base stat alone and is cut to a whole number. A base of 150, a
// bonus of 15 and version 1 give 150 + 50 + 22 = 222.
float Player1BuffCalc::get_max_hp() const {
    const float base = stat_value(STAT_ID::HP);
    const float bonus = get_grade_amount(ITEM_OPTION_ID::HP) + passive_bonus(CHIPSET_ID::BIG_BATTERY);
    return base + static_cast<float>(get_bernard_hp(player_.bernard_version)) +
           static_cast<float>(static_cast<int>(base * bonus * 0.01f));
}

// Maps 0 to 100 points onto speeds from 5.123 to 7.523, so 50 points give 6.323. Points beyond
// either end have no further effect.
float Player1BuffCalc::get_movespeed() const {
    const float f = (stat_value(STAT_ID::MOVE_SPEED) + get_grade_amount(ITEM_OPTION_ID::MOVE_SPEED)) * 0.01f;
    return std::clamp(f, 0.0f, 1.0f) * 2.4f + 5.123f;
}

// Values from 10 up select entry value minus 10, so 12 means entry 2, and anything lower means
// entry 0. The fallback list is static because a reference to it is returned.
const std::vector<int>& Player1BuffCalc::current_drones() const {
    static const std::vector<int> none;
    const int entry = player_.current_placed_drone >= 10 ? player_.current_placed_drone - 10 : 0;
    const PlacedDrones* loadout = at(player_.placed_drones, entry);
    return loadout ? loadout->drones : none;
}

// The armour drone adds its grade's value plus a tenth of the grade 0 value per plus level. With
// 20, 10 and plus 3 that is 0.2 + 0.03 = 0.23, on top of the version and option parts.
float Player1BuffCalc::get_benard_ar() const {
    float resist = get_bernard_ailment_resist(player_.bernard_version);
    for (const int d : current_drones()) {
        if (d != drone_rules::armour_drone) continue;
        const DroneInform* drone = at(dm_.droneInformData.drones, d);
        if (!drone) continue;
        const auto* row = at(drone->grade_data, value_or_zero(player_.drone_grade, d));
        const auto* row0 = at(drone->grade_data, 0);
        if (row) resist += static_cast<float>(row->value1) * 0.01f;
        if (row0)
            resist += static_cast<float>(row0->value1) * 0.01f * 0.1f *
                      static_cast<float>(value_or_zero(player_.drone_plus, d));
    }
    return resist + get_grade_amount(ITEM_OPTION_ID::AILMENT_RESIST) * 0.01f;
}

// Only the drone's grade counts here; unlike in get_benard_ar, its plus level has no effect.
float Player1BuffCalc::get_turret_buff_lifetime() const {
    float sum = stat_value(STAT_ID::TURRET_TIME);
    for (const int d : current_drones()) {
        if (d != turret_time_drone) continue;
        const DroneInform* drone = at(dm_.droneInformData.drones, d);
        if (!drone) continue;
        if (const auto* row = at(drone->grade_data, value_or_zero(player_.drone_grade, d)))
            sum += row->fvalue1;
    }
    return sum * 0.01f;
}

// Units differ between fields: those multiplied by 0.01 are fractions, while atk_speed_buff,
// crt_rate, dodge_rate, life_stolen_per_hit and repair_per_sec keep the table's scale.
void Player1BuffCalc::refresh_stats(Player1Stats& m_s) const {
    namespace S = STAT_ID;
    namespace O = ITEM_OPTION_ID;
    namespace C = CHIPSET_ID;
    const auto opt = [this](int o) { return get_grade_amount(o); };
    const auto trunc = [](float v) { return static_cast<int>(v); };

    m_s.atk_buff = (stat_value(S::ATK) + opt(O::ALL_ATK) + passive_bonus(C::ATK_UP)) * 0.01f;
    m_s.atk_speed_buff = opt(O::ALL_ATK_SPEED);
    // Each part is truncated before adding, so 2.6 and 1.5 contribute 2 + 1 = 3, not 4.
    m_s.def = get_bernard_def(player_.bernard_version) + trunc(stat_value(S::DEF)) + trunc(opt(O::DEF)) +
              trunc(passive_bonus(C::DEF_UP));
    m_s.move_speed = get_movespeed();
    m_s.heal_buff =
        (stat_value(S::HEAL_MEDIKIT) + opt(O::HP_HEAL_MEDIKIT) + passive_bonus(C::HEALING_UP_MEDIKIT)) *
        0.01f;
    m_s.crt_atk = (stat_value(S::CRT_ATK) + opt(O::ALL_CRT_ATK) + passive_bonus(C::CRT_ATK_UP)) * 0.01f;
    m_s.crt_rate = stat_value(S::CRT_RATE) + opt(O::ALL_CRT_RATE) + passive_bonus(C::CRT_RATE_UP);
    m_s.add_datachip_buff = (stat_value(S::ADD_DATACHIP) + opt(O::DATACHIP_ADD)) * 0.01f;
    m_s.add_ruby_buff = opt(O::RUBY_ADD) * 0.01f;
    m_s.add_medikit_buff = opt(O::ADD_MEDIKIT) * 0.01f;
    m_s.atk_max_hp = opt(O::ATK_MAXHP) * 0.01f;
    m_s.extra_select_chipset = stat_value(S::EXTRA_CHIPSET_SELECT);
    // The cap is in percentage points, so it must be applied before the scaling to a fraction.
    m_s.d_def = std::min(stat_value(S::D_DEF) + opt(O::DISTANCE_DEF), MAX_VALUE::DISTANCE_DEF) * 0.01f;
    m_s.dodge_rate = stat_value(S::DODGE) + opt(O::DODGE) + passive_bonus(C::DODGE_UP);
    m_s.life_stolen_per_hit =
        stat_value(S::HP_STOLEN) + opt(O::ALL_HP_STOLEN) + passive_bonus(C::LIFE_STOLEN);
    m_s.ailment_resist = get_benard_ar();
    m_s.repair_per_sec = stat_value(S::HEAL_PER_SEC);
    m_s.turret_buff_value = stat_value(S::TURRET_ATK) * 0.01f;
    m_s.turret_atk_speed_buff = std::min(opt(O::TURRET_ATK_SPEED), MAX_VALUE::TURRET_ATK_SPEED_BUFF) * 0.01f;
    m_s.turret_buff_cooltime = passive_bonus(C::TURRET_OVERKIT) * 0.01f;
    m_s.turret_buff_lifetime = get_turret_buff_lifetime();
    m_s.turret_buff_range = opt(O::TURRET_RANGE) * 0.01f;
}

}  // namespace chipstorm
