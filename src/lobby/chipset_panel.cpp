#include "lobby/chipset_panel.hpp"

#include "data/identifiers.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/chipset_rules.hpp"
#include "lobby/inventory_page.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"

namespace chipstorm {

std::vector<SavedChipset> ChipsetPanel::refresh(const DataManager& m_dm) {
    log_problems(m_dm);
    const auto& r = m_dm.myPlayerData;
    const int loadout = chipset_rules::shown_loadout(r);
    if (auto* hint = hint_marker.get()) {
        const bool first_is_gun = chipset_rules::slot_chipset(m_dm, loadout, 0) == CHIPSET_ID::DEFUALT_GUN;
        const bool unenforced = !r.chipset_plus.empty() && r.chipset_plus[0] == 0;
        hint->set_active(r.current_novice_quest == 1 && unenforced && first_is_gun);
    }
    highlight_tabs(loadout_tabs, tab_sprites, loadout);
    const GameInform no_tables;
    const GameInform& gi = m_dm.gameInform ? *m_dm.gameInform : no_tables;
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        auto* slot = slots[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        const int id = chipset_rules::slot_chipset(m_dm, loadout, s);
        slot->refresh(id >= 0 ? chipset_rules::get_saved_chipset(m_dm, id) : std::nullopt, true, art, gi);
    }

    const int sort = r.current_ready_chipset_sort;
    highlight_tabs(sort_buttons, tab_sprites, sort);
    auto ready = chipset_rules::ready_chipsets(m_dm, loadout, sort);
    for (int k = 0; k < static_cast<int>(ready_buttons.size()); ++k) {
        auto* button = ready_buttons[static_cast<std::size_t>(k)].get();
        if (!button) continue;
        const bool used = k < static_cast<int>(ready.size());
        button->game_object().set_active(used);
        if (used) button->refresh(ready[static_cast<std::size_t>(k)], false, art, gi);
    }
    fit_ready_content(ready_content, static_cast<int>(ready.size()), ready_columns, ready_row_height);
    return ready;
}

void ChipsetPanel::scroll_ready_to_top() {
    if (auto* scroll = ready_scroll.get()) scroll->scroll_to_top();
}

std::optional<engine::Vec2> ChipsetPanel::ready_center(int m_index) const {
    return button_center(ready_buttons, m_index);
}

void ChipsetPanel::log_problems(const DataManager& m_dm) {
    for (const auto& problem : chipset_rules::record_problems(m_dm)) {
        if (logged_.insert(problem).second) engine::log_error("chipset tab leaves out: " + problem);
    }
}

void ChipsetPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("loadout_tabs", loadout_tabs);
    m_visitor("sort_buttons", sort_buttons);
    m_visitor("hint_marker", hint_marker);
    m_visitor("slots", slots);
    m_visitor("ready_buttons", ready_buttons);
    m_visitor("ready_scroll", ready_scroll);
    m_visitor("ready_content", ready_content);
}

void register_chipset_components(engine::ComponentRegistry& m_registry) {
    auto panel = m_registry.add<ChipsetPanel>("ChipsetPanel");
    art_fields(panel)
        .field("tab_sprites", &ChipsetPanel::tab_sprites)
        .field("ready_row_height", &ChipsetPanel::ready_row_height)
        .field("ready_columns", &ChipsetPanel::ready_columns);
    m_registry.add<ChipsetIconGroup>("ChipsetIconGroup");
    m_registry.add<ChipsetDetailPanel>("ChipsetDetailPanel");
    m_registry.add<ChipsetPlacePanel>("ChipsetPlacePanel");
}

}  // namespace chipstorm
