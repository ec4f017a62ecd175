/*
 * Holds the rules of the drone tab: which drones count as owned, what a slot shows, and when an
 * upgrade, an enforcement or a placement is allowed. Much of the work goes to chipset_rules, which
 * is pointed at the drone arrays of the record. The check functions change nothing and return the
 * reason for a refusal; the apply functions change the record without checking, so a check has to
 * come first. Drones and slots are judged through is_valid_drone, which keeps the list, the slots
 * and the checks in agreement.
 */
#include "lobby/drone_tab_rules.hpp"

#include <algorithm>

#include "combat/drone_rules.hpp"
#include "data/identifiers.hpp"

namespace chipstorm::drone_tab_rules {
namespace {

using chipset_rules::entry_or;

// Member pointers in the order grade, count, plus. They let the shared chipset_rules functions
// read and step the drone arrays in place of the chipset ones.
const chipset_rules::RecordArrays drone_arrays{&PlayerData::drone_grade, &PlayerData::drone_cnt,
                                               &PlayerData::drone_plus};

// Takes an index from 0, not the stored number, and gives null for a loadout the record doesn't
// have.
const std::vector<int>* drone_loadout_slots(const PlayerData& m_record, int m_loadout) {
    if (m_loadout < 0 || m_loadout >= static_cast<int>(m_record.placed_drones.size())) return nullptr;
    return &m_record.placed_drones[static_cast<std::size_t>(m_loadout)].drones;
}

}  // namespace

// An empty refusal text means the drone is accepted; record_problems reports the same text when it
// isn't.
bool is_valid_drone(const DataManager& m_dm, int m_id) {
    return drone_rules::refusal(m_dm, m_dm.myPlayerData, m_id).empty();
}

std::optional<SavedDrones> get_saved_drone(const DataManager& m_dm, int m_id) {
    if (!is_valid_drone(m_dm, m_id)) return std::nullopt;
    const auto h = chipset_rules::holding(m_dm.myPlayerData, drone_arrays, m_id);
    return SavedDrones{m_id, h.grade, h.count, h.plus};
}

// The record counts loadouts from loadout_base, the code from 0. A stored number that leads to no
// loadout shows the first one.
int shown_loadout(const PlayerData& m_record) {
    const int i = m_record.current_placed_drone - loadout_base;
    return drone_loadout_slots(m_record, i) ? i : 0;
}

int slot_drone(const DataManager& m_dm, int m_loadout, int m_slot) {
    return chipset_rules::slot_entry(drone_loadout_slots(m_dm.myPlayerData, m_loadout), m_slot, locked_slot,
                                     empty_slot, [&](int m_id) { return is_valid_drone(m_dm, m_id); });
}

bool in_loadout(const DataManager& m_dm, int m_loadout, int m_id) {
    // Testing m_id >= 0 keeps the negative slot codes from matching: without it, asking for -1
    // would find any empty slot.
    for (int s = 0; s < slot_count; ++s)
        if (slot_drone(m_dm, m_loadout, s) == m_id && m_id >= 0) return true;
    return false;
}

// Lists the owned drones that aren't in the given loadout; one placed only in another loadout
// still appears.
std::vector<SavedDrones> ready_drones(const DataManager& m_dm, int m_loadout, int m_sort) {
    std::vector<SavedDrones> list;
    const int count = static_cast<int>(m_dm.droneInformData.drones.size());
    for (int id = 0; id < count; ++id) {
        if (in_loadout(m_dm, m_loadout, id)) continue;
        if (auto row = get_saved_drone(m_dm, id)) list.push_back(*row);
    }
    chipset_rules::sort_ready(
        list, m_sort, [](const SavedDrones& d) { return d.drone_grade; },
        [](const SavedDrones& d) { return d.drone_cnt; });
    return list;
}

// max_grade_need is handed over as the fallback for a grade without an entry.
int upgrade_need(const GameInform& m_gi, int m_grade) {
    return entry_or(m_gi.drone_upgrade_cnt, m_grade, chipset_rules::max_grade_need);
}

Refusal check_upgrade(const DataManager& m_dm, int m_id) {
    const auto row = get_saved_drone(m_dm, m_id);
    if (!row || !m_dm.gameInform) return Refusal::not_owned;
    // An upgrade also steps the count array, so an id past its end is refused even though the
    // drone itself was accepted.
    if (m_id >= static_cast<int>(m_dm.myPlayerData.drone_cnt.size())) return Refusal::not_owned;
    return chipset_rules::upgrade_refusal(row->drone_grade, row->drone_cnt,
                                          upgrade_need(*m_dm.gameInform, row->drone_grade),
                                          m_dm.myPlayerData.germanium);
}

// Indexes the grade array unchecked, so call it only after check_upgrade has returned none. The
// need is worked out from the grade before the step, as the step changes it.
void apply_upgrade(PlayerData& m_record, const GameInform& m_gi, int m_id) {
    const int grade = m_record.drone_grade[static_cast<std::size_t>(m_id)];
    chipset_rules::apply_grade_step(m_record, drone_arrays, upgrade_need(m_gi, grade),
                                    ACHIEVE_ID::DRONE_UPGRADE_CNT, m_id);
}

std::optional<int> enforce_price(const GameInform& m_gi, int m_plus) {
    return chipset_rules::price_at(m_gi.drone_plus_prices, m_plus);
}

Refusal check_enforce(const DataManager& m_dm, int m_id) {
    const auto row = get_saved_drone(m_dm, m_id);
    if (!row || !m_dm.gameInform) return Refusal::not_owned;
    const auto& gi = *m_dm.gameInform;
    const auto price = enforce_price(gi, row->drone_plus);
    // Past the battle's highest level the drone would no longer fly.
    const bool left = chipset_rules::enforce_left(gi, row->drone_grade, row->drone_plus) &&
                      row->drone_plus < drone_rules::max_drone_plus;
    // The limit is tested before the datachips, so a drone that can't go higher reports that and
    // not a shortage. A plus without a price counts as the limit too.
    if (!left || !price) return Refusal::enforce_limit;
    // Holding exactly the price is enough.
    if (m_dm.myPlayerData.datachip < *price) return Refusal::datachips;
    return Refusal::none;
}

// Doesn't ask check_enforce itself, so the caller has to do so first.
void apply_enforce(PlayerData& m_record, int m_id) {
    chipset_rules::apply_plus_step(m_record, drone_arrays, ACHIEVE_ID::DRONE_ENFORCE_CNT, m_id);
}

// A slot held by another drone is accepted, as only a locked one is refused. A drone already in
// the loadout is refused for its own slot and the others alike.
bool can_place(const DataManager& m_dm, int m_loadout, int m_slot, int m_id) {
    if (!is_valid_drone(m_dm, m_id) || in_loadout(m_dm, m_loadout, m_id)) return false;
    return slot_drone(m_dm, m_loadout, m_slot) != locked_slot;
}

// Collects messages about entries the tab leaves out or replaces; the record itself isn't changed.
std::vector<std::string> record_problems(const DataManager& m_dm) {
    std::vector<std::string> out;
    const auto& r = m_dm.myPlayerData;
    for (int id = 0; id < static_cast<int>(r.drone_grade.size()); ++id) {
        // A negative grade is passed over and not reported as a problem.
        if (r.drone_grade[static_cast<std::size_t>(id)] < 0) continue;
        const std::string why = drone_rules::refusal(m_dm, r, id);
        if (!why.empty()) out.push_back(why);
    }
    for (int id = 0; id < static_cast<int>(r.drone_cnt.size()); ++id)
        if (r.drone_cnt[static_cast<std::size_t>(id)] < 0)
            out.push_back("drone_cnt[" + std::to_string(id) + "] is negative");
    for (int l = 0; l < static_cast<int>(r.placed_drones.size()); ++l) {
        const auto& slots = r.placed_drones[static_cast<std::size_t>(l)].drones;
        for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
            const int held = slots[static_cast<std::size_t>(s)];
            // Reports a slot only when it stores something but slot_drone still reads it as empty.
            // Slots from slot_count on are ignored, and so are those that slot_drone reads as
            // locked.
            if (held == empty_slot || s >= slot_count || slot_drone(m_dm, l, s) != empty_slot) continue;
            out.push_back("placed_drones[" + std::to_string(l) + "] slot " + std::to_string(s) + " holds " +
                          std::to_string(held) + ", not a drone it may hold there");
        }
    }
    const int stored = r.current_placed_drone;
    // shown_loadout falls back to 0, so a difference from the stored number means the loadout
    // doesn't exist. With three loadouts, loadout_base + 7 shows 0 instead of 7 and is reported;
    // numbers below loadout_base are not.
    if (stored >= loadout_base && shown_loadout(r) != stored - loadout_base)
        out.push_back("current_placed_drone = " + std::to_string(stored) + " is not a loadout");
    return out;
}

}  // namespace chipstorm::drone_tab_rules
