#pragma once
// Snapshot of the run in progress; the battle writes it, the lobby resumes it.

#include <vector>

#include "data/id_amount.hpp"

namespace chipstorm {

struct Player1Data {
    int exp = 0;
    float current_hp = 0;
    int current_cp = 0;
    std::vector<int> chipset_level = initial_chipset_level();  // per chipset id: level in the run
    std::vector<int> artifact_list;
    std::vector<IdAmount> event_buff_list;
    int got_ruby = 0;
    int current_wave = 0;
    int current_chapter = 0;
    bool revive_flag = false;
    bool die_flag = false;

    bool operator==(const Player1Data&) const = default;

    // The default gun starts every run at level 1.
    static std::vector<int> initial_chipset_level() {
        std::vector<int> levels(100, 0);
        levels[0] = 1;
        return levels;
    }
};

}  // namespace chipstorm
