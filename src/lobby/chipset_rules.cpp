/*
 * Decides what the tab may show and do, working only on the player record and the loaded tables.
 * Reads go through bounds-checked helpers, so short arrays and odd entries turn into fallbacks,
 * empty optionals or slot codes. The check functions return a Refusal and change nothing, while
 * the apply functions index the record directly and rely on a check having passed just before. The
 * steps that take RecordArrays work on whichever inventory's arrays are passed, here the chipset
 * ones.
 */
#include "lobby/chipset_rules.hpp"

#include <algorithm>

#include "data/identifiers.hpp"

namespace chipstorm::chipset_rules {
namespace {

// Points into the record, so the result holds only while placed_chipsets is not resized. Null
// means there is no such loadout, which slot_entry reads as locked.
const std::vector<int>* loadout_slots(const PlayerData& m_record, int m_loadout) {
    if (m_loadout < 0 || m_loadout >= static_cast<int>(m_record.placed_chipsets.size())) return nullptr;
    return &m_record.placed_chipsets[static_cast<std::size_t>(m_loadout)].chipsets;
}

const RecordArrays chipset_arrays{&PlayerData::chipset_grade, &PlayerData::chipset_cnt,
                                  &PlayerData::chipset_plus};

}  // namespace

// Count and level are raised to at least 0, but a negative grade passes through unchanged;
// get_saved_chipset rules that out with is_valid_chipset before calling.
Holding holding(const PlayerData& m_record, const RecordArrays& m_arrays, int m_id) {
    return {entry_or(m_record.*m_arrays.grade, m_id, 0),
            std::max(0, entry_or(m_record.*m_arrays.count, m_id, 0)),
            std::max(0, entry_or(m_record.*m_arrays.plus, m_id, 0))};
}

int entry_or(const std::vector<int>& m_values, int m_index, int m_fallback) {
    if (m_index < 0 || m_index >= static_cast<int>(m_values.size())) return m_fallback;
    return m_values[static_cast<std::size_t>(m_index)];
}

// At germanium_grade one refusal covers either shortage: 20 duplicates of 15 needed with 9
// germanium still gives copies_or_germanium.
Refusal upgrade_refusal(int m_grade, int m_count, int m_need, int m_germanium) {
    if (m_grade == germanium_grade) {
        // Elsewhere the 9999 mark is tested by itself, so holding 9999 or more duplicates cannot
        // pass as enough.
        if (m_count < m_need || m_germanium < germanium_need) return Refusal::copies_or_germanium;
    } else if (m_need == max_grade_need || m_count < m_need) {
        return Refusal::copies;
    }
    return Refusal::none;
}

std::optional<int> price_at(const std::vector<int>& m_prices, int m_plus) {
    if (m_plus < 0 || m_plus >= static_cast<int>(m_prices.size())) return std::nullopt;
    return m_prices[static_cast<std::size_t>(m_plus)];
}

bool is_valid_chipset(const DataManager& m_dm, int m_id) {
    const auto& table = m_dm.chipsetInformData.chipsets;
    if (m_id < 0 || m_id >= static_cast<int>(table.size())) return false;
    // The -1 fallback makes an id past the end of chipset_grade count as not owned, whereas 0
    // would be a real grade.
    const int grade = entry_or(m_dm.myPlayerData.chipset_grade, m_id, -1);
    return grade >= 0 && grade < static_cast<int>(table[static_cast<std::size_t>(m_id)].grade_data.size());
}

std::optional<SavedChipset> get_saved_chipset(const DataManager& m_dm, int m_id) {
    if (!is_valid_chipset(m_dm, m_id)) return std::nullopt;
    const Holding h = holding(m_dm.myPlayerData, chipset_arrays, m_id);
    return SavedChipset{m_id, h.grade, h.count, h.plus};
}

int shown_loadout(const PlayerData& m_record) {
    const int i = m_record.current_placed_chipset;
    // Gives 0 even when the record has no loadouts at all; slot_chipset then reads each slot as
    // locked.
    return loadout_slots(m_record, i) ? i : 0;
}

// With 4 and 7 both valid, slots {4, 7, 4} read as 4, 7 and bad_slot, because only the first place
// of an id counts.
int slot_chipset(const DataManager& m_dm, int m_loadout, int m_slot) {
    return slot_entry(loadout_slots(m_dm.myPlayerData, m_loadout), m_slot, locked_slot, bad_slot,
                      [&](int m_id) { return is_valid_chipset(m_dm, m_id); });
}

void sort_ready_chipsets(std::vector<SavedChipset>& m_list, int m_sort) {
    sort_ready(
        m_list, m_sort, [](const SavedChipset& c) { return c.chipset_grade; },
        [](const SavedChipset& c) { return c.chipset_cnt; });
}

// The list is built in ascending id and the sort is stable, so chipsets that tie on grade and
// duplicates stay in id order.
std::vector<SavedChipset> ready_chipsets(const DataManager& m_dm, int m_loadout, int m_sort) {
    std::vector<SavedChipset> list;
    const int count = static_cast<int>(m_dm.chipsetInformData.chipsets.size());
    for (int id = 0; id < count; ++id) {
        if (m_dm.is_chipset_placed(m_loadout, id)) continue;
        if (auto row = get_saved_chipset(m_dm, id)) list.push_back(*row);
    }
    sort_ready_chipsets(list, m_sort);
    return list;
}

int upgrade_need(const GameInform& m_gi, int m_grade) {
    // A grade outside the table gets the highest-grade mark, which blocks the upgrade.
    return entry_or(m_gi.chipset_upgrade_cnt, m_grade, max_grade_need);
}

// Looks at duplicates alone; the germanium needed at grade 3 is tested in check_upgrade.
bool can_upgrade(const GameInform& m_gi, const SavedChipset& m_chipset) {
    const int need = upgrade_need(m_gi, m_chipset.chipset_grade);
    return need != max_grade_need && m_chipset.chipset_cnt >= need;
}

Refusal check_upgrade(const DataManager& m_dm, int m_id) {
    const auto row = get_saved_chipset(m_dm, m_id);
    // Missing tables are also reported as not_owned, since no need can be looked up without them.
    if (!row || !m_dm.gameInform) return Refusal::not_owned;
    // A count was read, so the count array holds this id.
    return upgrade_refusal(row->chipset_grade, row->chipset_cnt,
                           upgrade_need(*m_dm.gameInform, row->chipset_grade), m_dm.myPlayerData.germanium);
}

// The need is looked up from the grade before it rises, so the price is that of the grade being
// left.
void apply_upgrade(PlayerData& m_record, const GameInform& m_gi, int m_id) {
    const int grade = m_record.chipset_grade[static_cast<std::size_t>(m_id)];
    apply_grade_step(m_record, chipset_arrays, upgrade_need(m_gi, grade), ACHIEVE_ID::CHIPSET_UPGRADE_CNT,
                     m_id);
}

void apply_grade_step(PlayerData& m_record, const RecordArrays& m_arrays, int m_need, int m_counter,
                      int m_id) {
    const auto at = static_cast<std::size_t>(m_id);
    auto& grades = m_record.*m_arrays.grade;
    // Must come before the grade is raised, or the germanium would be charged on leaving grade 2
    // instead of 3. With a need of 15, grade 3, 20 duplicates and 12 germanium become grade 4, 5
    // and 2.
    if (grades[at] == germanium_grade) m_record.germanium -= germanium_need;
    (m_record.*m_arrays.count)[at] -= m_need;
    grades[at] += 1;
    count_achievement(m_record, m_counter);
}

void apply_plus_step(PlayerData& m_record, const RecordArrays& m_arrays, int m_counter, int m_id) {
    (m_record.*m_arrays.plus)[static_cast<std::size_t>(m_id)] += 1;
    count_achievement(m_record, m_counter);
}

void count_achievement(PlayerData& m_record, int m_counter) {
    auto& counts = m_record.achieve_current_cnt;
    // A counter the record has no entry for is skipped, so the upgrade or enforcement itself still
    // stands.
    if (m_counter >= 0 && m_counter < static_cast<int>(counts.size()))
        counts[static_cast<std::size_t>(m_counter)] += 1;
}

// The limit itself is included: with a limit of 4, level 4 can still rise to 5, and 5 is final. A
// grade outside the table gets -1, which no level from 0 up can meet.
bool enforce_left(const GameInform& m_gi, int m_grade, int m_plus) {
    return m_plus <= entry_or(m_gi.chipset_upgrade_limit, m_grade, -1);
}

std::optional<int> enforce_price(const GameInform& m_gi, int m_plus) {
    return price_at(m_gi.chipset_plus_prices, m_plus);
}

Refusal check_enforce(const DataManager& m_dm, int m_id) {
    const auto row = get_saved_chipset(m_dm, m_id);
    if (!row || !m_dm.gameInform) return Refusal::not_owned;
    const auto price = enforce_price(*m_dm.gameInform, row->chipset_plus);
    // Running out of levels and running out of prices give the same refusal, and both are settled
    // before the price is read.
    if (!enforce_left(*m_dm.gameInform, row->chipset_grade, row->chipset_plus) || !price)
        return Refusal::enforce_limit;
    if (m_dm.myPlayerData.datachip < *price) return Refusal::datachips;
    // A chipset_plus array too short for this id reads as level 0 above, but apply_plus_step
    // writes to the entry directly, so the missing entry has to be refused here.
    if (m_id >= static_cast<int>(m_dm.myPlayerData.chipset_plus.size())) return Refusal::not_owned;
    return Refusal::none;
}

void apply_enforce(PlayerData& m_record, int m_id) {
    apply_plus_step(m_record, chipset_arrays, ACHIEVE_ID::CHIPSET_ENFORCE_CNT, m_id);
}

bool can_place(const DataManager& m_dm, int m_loadout, int m_slot, int m_id) {
    if (!is_valid_chipset(m_dm, m_id) || m_dm.is_chipset_placed(m_loadout, m_id)) return false;
    // Locked and unusable slots are negative codes, so a chipset can only go where a valid one
    // already sits.
    return slot_chipset(m_dm, m_loadout, m_slot) >= 0;
}

// Only reports; the record is left as it is.
std::vector<std::string> record_problems(const DataManager& m_dm) {
    std::vector<std::string> out;
    const auto& r = m_dm.myPlayerData;
    const int table = static_cast<int>(m_dm.chipsetInformData.chipsets.size());
    for (int id = 0; id < static_cast<int>(r.chipset_grade.size()); ++id) {
        const int grade = r.chipset_grade[static_cast<std::size_t>(id)];
        // A negative grade means not owned, which is no problem to report.
        if (grade < 0) continue;
        if (id >= table)
            out.push_back("chipset_grade[" + std::to_string(id) + "] names a chipset the tables lack");
        else if (!is_valid_chipset(m_dm, id))
            out.push_back("chipset_grade[" + std::to_string(id) + "] = " + std::to_string(grade) +
                          " is a grade the tables lack");
    }
    for (int id = 0; id < static_cast<int>(r.chipset_cnt.size()); ++id)
        if (r.chipset_cnt[static_cast<std::size_t>(id)] < 0)
            out.push_back("chipset_cnt[" + std::to_string(id) + "] is negative");
    for (int id = 0; id < static_cast<int>(r.chipset_plus.size()); ++id)
        if (r.chipset_plus[static_cast<std::size_t>(id)] < 0)
            out.push_back("chipset_plus[" + std::to_string(id) + "] is negative");
    // Locked slots pass without a line, while unknown ids, chipsets not validly owned and repeats
    // within a loadout are listed.
    for (int l = 0; l < static_cast<int>(r.placed_chipsets.size()); ++l) {
        const auto& slots = r.placed_chipsets[static_cast<std::size_t>(l)].chipsets;
        for (int s = 0; s < static_cast<int>(slots.size()); ++s)
            if (slot_chipset(m_dm, l, s) == bad_slot)
                out.push_back("placed_chipsets[" + std::to_string(l) + "] slot " + std::to_string(s) +
                              " holds " + std::to_string(slots[static_cast<std::size_t>(s)]) +
                              ", not a chipset it may hold there");
    }
    // With no loadouts in the record, a choice of 0 equals the fallback and is not reported.
    if (shown_loadout(r) != r.current_placed_chipset)
        out.push_back("current_placed_chipset = " + std::to_string(r.current_placed_chipset) +
                      " is not a loadout");
    return out;
}

}  // namespace chipstorm::chipset_rules
