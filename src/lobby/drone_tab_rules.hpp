#pragma once
// The drone tab's rules on the record: which drones the tab shows, the loadout
// slots and the ready list, what may be placed where, and the upgrade and
// enforce checks. Shares the chipset tab's orders, steps and refusals; a drone
// is shown only when the battle could fly it.

#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/saved_drones.hpp"
#include "lobby/chipset_rules.hpp"

namespace chipstorm::drone_tab_rules {

using chipset_rules::Refusal;

inline constexpr int slot_count = 3;
inline constexpr int loadout_count = 3;
// current_placed_drone holds loadout_base + the loadout.
inline constexpr int loadout_base = 10;
inline constexpr int empty_slot = -1;
inline constexpr int locked_slot = -2;
// The tab opens with this latest opened chapter.
inline constexpr int opening_chapter = 3;

// Owned, in the drone table, at a grade and enforce level the tables have.
[[nodiscard]] bool is_valid_drone(const DataManager& m_dm, int m_id);
// A fresh row from the record, or none for an entry that is not valid. A negative
// count reads as 0 on screen; the record keeps what it holds.
[[nodiscard]] std::optional<SavedDrones> get_saved_drone(const DataManager& m_dm, int m_id);
// The loadout the tab shows: 10 to 12 select 0 to 2, anything else 0.
[[nodiscard]] int shown_loadout(const PlayerData& m_record);
// Slot m_slot of loadout m_loadout: a valid drone id, locked_slot, or empty_slot (also
// for an entry the tab cannot show: unknown id, not validly owned, a second place).
[[nodiscard]] int slot_drone(const DataManager& m_dm, int m_loadout, int m_slot);
[[nodiscard]] bool in_loadout(const DataManager& m_dm, int m_loadout, int m_id);
// Every valid owned drone not in the loadout, in ascending id, then ordered by m_sort.
[[nodiscard]] std::vector<SavedDrones> ready_drones(const DataManager& m_dm, int m_loadout, int m_sort);

// Duplicates for leaving m_grade (drone_upgrade_cnt), or max_grade_need at the top.
[[nodiscard]] int upgrade_need(const GameInform& m_gi, int m_grade);
// The chipset tab's checks on the drone arrays and prices, with chipset_upgrade_limit as
// the enforce limit; enforcing also stops at the battle's highest level.
[[nodiscard]] Refusal check_upgrade(const DataManager& m_dm, int m_id);
[[nodiscard]] Refusal check_enforce(const DataManager& m_dm, int m_id);
[[nodiscard]] std::optional<int> enforce_price(const GameInform& m_gi, int m_plus);
// The steps, checked first; the enforce price is spent by the caller.
void apply_upgrade(PlayerData& m_record, const GameInform& m_gi, int m_id);
void apply_enforce(PlayerData& m_record, int m_id);

// Slot m_slot of the loadout is open (empty or holding a drone) and m_id is a valid
// drone not already in that loadout.
[[nodiscard]] bool can_place(const DataManager& m_dm, int m_loadout, int m_slot, int m_id);

// What the record holds that the tab leaves out, one line each.
[[nodiscard]] std::vector<std::string> record_problems(const DataManager& m_dm);

}  // namespace chipstorm::drone_tab_rules
