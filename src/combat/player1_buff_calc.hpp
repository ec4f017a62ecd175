#pragma once
// Everything the robot's numbers are made of: stat levels, chipset grades and
// plus levels, drones, artifacts and field-event buffs. Reads the tables and
// the record each time it is asked; keeps nothing of its own.

#include <vector>

#include "combat/chipset_live_data.hpp"
#include "combat/player1_stats.hpp"
#include "data/data_manager.hpp"

namespace chipstorm {

class Player1BuffCalc {
public:
    Player1BuffCalc(const DataManager& m_dm, const PlayerData& m_player, const Player1Data& m_run)
        : dm_(m_dm), player_(m_player), run_(m_run) {}

    // Robot versions.
    static int get_bernard_hp(int m_version);
    static int get_bernard_def(int m_version);
    static int get_bernard_first_level(int m_version);
    static float get_bernard_ailment_resist(int m_version);

    // S(k): the level value of stat k at the player's level of it.
    [[nodiscard]] float stat_value(int m_stat) const;
    // opt(o) over the picked chipsets' grades, the artifacts and the event buffs.
    [[nodiscard]] float get_grade_amount(int m_option) const;
    // P(c) of a passive chipset.
    [[nodiscard]] float passive_bonus(int m_chipset) const;
    // Options of one chipset's grades (0 / false while the chipset is not picked).
    [[nodiscard]] float get_grade_amount(int m_chipset, int m_option) const;
    [[nodiscard]] bool get_grade_bool(int m_chipset, int m_option) const;
    [[nodiscard]] int get_grade_cnt(int m_chipset, int m_option) const;

    // Every derived stat except max_hp, in the refresh order.
    void refresh_stats(Player1Stats& m_stats) const;
    [[nodiscard]] float get_max_hp() const;
    [[nodiscard]] float get_movespeed() const;
    [[nodiscard]] float get_benard_ar() const;
    [[nodiscard]] float get_turret_buff_lifetime() const;
    // The drone loadout in use.
    [[nodiscard]] const std::vector<int>& current_drones() const;

    // Live weapon values of every picked chipset; the others keep their entry.
    void refreshChipsetLiveData(const Player1Stats& m_stats, std::vector<ChipsetLiveData>& m_live,
                                CircleBulletState& m_circle) const;

    [[nodiscard]] int run_level(int m_chipset) const;
    [[nodiscard]] int grade(int m_chipset) const;
    [[nodiscard]] int plus(int m_chipset) const;

private:
    [[nodiscard]] const ChipsetInform* chipset(int m_chipset) const;

    const DataManager& dm_;
    const PlayerData& player_;
    const Player1Data& run_;
};

}  // namespace chipstorm
