#pragma once
// The chipset tab's rules on the record: which entries are valid, the ready
// list and its orders, what may be placed where, and the upgrade and enforce
// checks. No screen here; the panels draw what these return.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/saved_chipset.hpp"

namespace chipstorm::chipset_rules {

// The gauge's "highest grade" mark: no further upgrade exists.
inline constexpr int max_grade_need = 9999;
// Germanium spent on leaving grade 3.
inline constexpr int germanium_grade = 3;
inline constexpr int germanium_need = 10;
inline constexpr int slot_count = 10;
inline constexpr int loadout_count = 3;

// A slot as the tab shows it: a chipset id, the locked -1, or an entry the
// record holds that the tables do not know (shown like a locked slot, left as it is).
inline constexpr int locked_slot = -1;
inline constexpr int bad_slot = -3;

enum class Refusal {
    none,
    copies,               // ui_script 87
    copies_or_germanium,  // ui_script 70
    enforce_limit,        // drone_name 51
    datachips,            // ui_script 2
    not_owned,            // a chipset the record does not validly hold
};

// The rules the drone tab shares with this one.
[[nodiscard]] int entry_or(const std::vector<int>& m_values, int m_index, int m_fallback);
// Sort 0: grade, then duplicates, both highest first; sort 1: duplicates highest first;
// any other value keeps the list's id order.
template <class Row, class Grade, class Count>
void sort_ready(std::vector<Row>& m_list, int m_sort, Grade m_grade, Count m_count) {
    if (m_sort == 0) {
        std::stable_sort(m_list.begin(), m_list.end(), [&](const Row& a, const Row& b) {
            if (m_grade(a) != m_grade(b)) return m_grade(a) > m_grade(b);
            return m_count(a) > m_count(b);
        });
    } else if (m_sort == 1) {
        std::stable_sort(m_list.begin(), m_list.end(),
                         [&](const Row& a, const Row& b) { return m_count(a) > m_count(b); });
    }
}
// Slot m_slot of m_slots (none: no such loadout) as a tab reads it: m_locked for a locked
// or missing slot; the id when m_valid(id) holds and it is the id's first place there;
// else m_unusable.
template <class Valid>
int slot_entry(const std::vector<int>* m_slots, int m_slot, int m_locked, int m_unusable, Valid m_valid) {
    if (!m_slots || m_slot < 0 || m_slot >= static_cast<int>(m_slots->size())) return m_locked;
    const int id = (*m_slots)[static_cast<std::size_t>(m_slot)];
    if (id == m_locked) return m_locked;
    if (!m_valid(id)) return m_unusable;
    const auto first = std::find(m_slots->begin(), m_slots->end(), id);
    return first - m_slots->begin() == m_slot ? id : m_unusable;
}
// Leaving m_grade with m_count duplicates (m_need of them needed) and m_germanium held.
[[nodiscard]] Refusal upgrade_refusal(int m_grade, int m_count, int m_need, int m_germanium);
// Entry m_plus of a price table, or none past its end.
[[nodiscard]] std::optional<int> price_at(const std::vector<int>& m_prices, int m_plus);

// The record's per-item arrays of one inventory (chipsets or drones).
struct RecordArrays {
    std::vector<int> PlayerData::*grade;
    std::vector<int> PlayerData::*count;
    std::vector<int> PlayerData::*plus;
};
// One item's entries of the arrays; a negative count or level reads as 0, an entry
// past an array's end as 0 too.
struct Holding {
    int grade = 0;
    int count = 0;
    int plus = 0;
};
[[nodiscard]] Holding holding(const PlayerData& m_record, const RecordArrays& m_arrays, int m_id);
// Spends m_need duplicates (and germanium when leaving grade 3), raises the grade and
// counts achievement m_counter; checked first.
void apply_grade_step(PlayerData& m_record, const RecordArrays& m_arrays, int m_need, int m_counter,
                      int m_id);
// Raises the enforce level and counts achievement m_counter; checked first.
void apply_plus_step(PlayerData& m_record, const RecordArrays& m_arrays, int m_counter, int m_id);
void count_achievement(PlayerData& m_record, int m_counter);

// Owned at a grade the tables have, with an id the tables have.
[[nodiscard]] bool is_valid_chipset(const DataManager& m_dm, int m_id);
// A fresh row from the record, or none for -1 and for entries that are not valid.
// A negative count reads as 0 on screen; the record keeps what it holds.
[[nodiscard]] std::optional<SavedChipset> get_saved_chipset(const DataManager& m_dm, int m_id);
// The loadout the tab shows: the record's choice, or 0 when it is out of range.
[[nodiscard]] int shown_loadout(const PlayerData& m_record);
// Slot m_slot of loadout m_loadout: a valid id, locked_slot, or bad_slot (unknown id,
// a chipset not validly owned, or the second place of one chipset in the loadout).
[[nodiscard]] int slot_chipset(const DataManager& m_dm, int m_loadout, int m_slot);
// Every valid owned chipset not in the loadout, in ascending id, then ordered by m_sort.
[[nodiscard]] std::vector<SavedChipset> ready_chipsets(const DataManager& m_dm, int m_loadout, int m_sort);
void sort_ready_chipsets(std::vector<SavedChipset>& m_list, int m_sort);

// Duplicates needed to leave m_grade, or max_grade_need at the highest grade.
[[nodiscard]] int upgrade_need(const GameInform& m_gi, int m_grade);
[[nodiscard]] bool can_upgrade(const GameInform& m_gi, const SavedChipset& m_chipset);
[[nodiscard]] Refusal check_upgrade(const DataManager& m_dm, int m_id);
// Spends the duplicates (and germanium at grade 3) and raises the grade; check first.
void apply_upgrade(PlayerData& m_record, const GameInform& m_gi, int m_id);

// An enforce level p may still be raised while p <= chipset_upgrade_limit[grade].
[[nodiscard]] bool enforce_left(const GameInform& m_gi, int m_grade, int m_plus);
// Datachips for the next enforcement, or none when the price table ends.
[[nodiscard]] std::optional<int> enforce_price(const GameInform& m_gi, int m_plus);
[[nodiscard]] Refusal check_enforce(const DataManager& m_dm, int m_id);
// Raises the enforce level (the price is spent by the caller); check first.
void apply_enforce(PlayerData& m_record, int m_id);

// A slot of the shown loadout that may receive m_id: it holds a valid chipset and
// m_id is valid and not already in that loadout.
[[nodiscard]] bool can_place(const DataManager& m_dm, int m_loadout, int m_slot, int m_id);

// What the record holds that the tab leaves out, one line each.
[[nodiscard]] std::vector<std::string> record_problems(const DataManager& m_dm);

}  // namespace chipstorm::chipset_rules
