/*
 * Redraws the whole chipset tab from the player record on each refresh, without changing the
 * record. The shown loadout is settled first, since the hint, the tabs, the slots and the ready
 * list all depend on it. Validity and ordering come from chipset_rules, and drawing goes to the
 * icon groups.
 */
#include "lobby/chipset_panel.hpp"

#include "data/identifiers.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/chipset_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"

namespace chipstorm {

std::vector<SavedChipset> ChipsetPanel::refresh(const DataManager& m_dm) {
    log_once(chipset_rules::record_problems(m_dm), "chipset tab leaves out: ");
    const auto& r = m_dm.myPlayerData;
    const int loadout = chipset_rules::shown_loadout(r);
    if (auto* hint = hint_marker.get()) {
        // The hint needs all three: novice quest 1 is current, entry 0 of chipset_plus is still 0,
        // and the first slot of the shown loadout holds that gun.
        const bool first_is_gun = chipset_rules::slot_chipset(m_dm, loadout, 0) == CHIPSET_ID::DEFUALT_GUN;
        const bool unenforced = !r.chipset_plus.empty() && r.chipset_plus[0] == 0;
        hint->set_active(r.current_novice_quest == 1 && unenforced && first_is_gun);
    }
    highlight_tabs(loadout, r.current_ready_chipset_sort);
    // Stands in while gameInform is null, so the tab can still be drawn.
    const GameInform no_tables;
    const GameInform& gi = m_dm.gameInform ? *m_dm.gameInform : no_tables;
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        auto* slot = slots[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        const int id = chipset_rules::slot_chipset(m_dm, loadout, s);
        // A locked slot (-1) and an unusable entry (-3) both become no item, and the true flag
        // then shows the lock marker for either.
        slot->refresh(id >= 0 ? chipset_rules::get_saved_chipset(m_dm, id) : std::nullopt, true, art, gi);
    }
    auto ready = chipset_rules::ready_chipsets(m_dm, loadout, r.current_ready_chipset_sort);
    show_ready(static_cast<int>(ready.size()), [&](ChipsetIconGroup& m_button, int m_k) {
        m_button.refresh(ready[static_cast<std::size_t>(m_k)], false, art, gi);
    });
    return ready;
}

void ChipsetPanel::visit_refs(engine::RefVisitor& m_visitor) {
    visit_page_refs(m_visitor);
    m_visitor("hint_marker", hint_marker);
}

void register_chipset_components(engine::ComponentRegistry& m_registry) {
    page_fields(m_registry.add<ChipsetPanel>("ChipsetPanel"));
    m_registry.add<ChipsetIconGroup>("ChipsetIconGroup");
    m_registry.add<ChipsetDetailPanel>("ChipsetDetailPanel");
    m_registry.add<ChipsetPlacePanel>("ChipsetPlacePanel");
}

}  // namespace chipstorm
