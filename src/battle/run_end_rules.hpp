#pragma once
// The end of a run as the rules state it, apart from the screens: the payout,
// the result counters' steps, best waves and what a first clear unlocks.

#include "data/data_manager.hpp"

namespace chipstorm {

// Boss challenges start at 50000 experience; that much is taken off the payout
// (from 50000 on at a defeat, only above it at a win).
inline constexpr int bc_start_exp = 50000;
inline constexpr int revive_ruby_price = 200;

struct RunPayout {
    int datachip = 0;
    int ruby = 0;
};
RunPayout run_payout(const Player1Data& m_snapshot, bool m_boss_chalenge_flag, bool m_win);

// One tick's step of a result counter: total / 50 for datachips, / 10 for rubies, within 1..1000.
int datachip_count_step(int m_total);
int ruby_count_step(int m_total);

// The reveal markers a first clear sets; -1 is nothing.
struct FirstClearReveals {
    int new_chapter = -1;
    int new_chipset = -1;
    int new_drone = -1;
    int new_content = -1;
    int new_epic = -1;
};

// Opens the next chapter (or epic chapter) on a first clear of chapter m_c and grants
// what comes with it; a later clear changes nothing and returns no markers.
FirstClearReveals apply_first_clear(DataManager& m_dM, int m_c, bool m_epic);

// Stores a new best wave; true when it beat the record.
bool improve_best_wave(PlayerData& m_record, int m_c, bool m_epic, int m_waves);

}  // namespace chipstorm
