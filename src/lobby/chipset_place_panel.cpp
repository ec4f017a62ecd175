/*
 * Fills the slot picker and decides which slots can be clicked. show activates the panel, draws
 * the shown loadout's slots and the copy of the target, then positions that copy. cover_title
 * remembers the title it hides, and on_disable brings it back, so closing the picker by any route
 * that disables it restores the page.
 */
#include "lobby/chipset_place_panel.hpp"

#include "lobby/chipset_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"

namespace chipstorm {

void ChipsetPlacePanel::show(const DataManager& m_dm, const ChipsetArt& m_art, int m_target,
                             std::optional<engine::Vec2> m_card_center) {
    game_object().set_active(true);
    const GameInform no_tables;
    const GameInform& gi = m_dm.gameInform ? *m_dm.gameInform : no_tables;
    const int loadout = chipset_rules::shown_loadout(m_dm.myPlayerData);
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        auto* slot = slots[static_cast<std::size_t>(s)].get();
        if (!slot) continue;
        const int id = chipset_rules::slot_chipset(m_dm, loadout, s);
        // Selectability follows the target as well as the slot: a target that is invalid or
        // already in this loadout makes every slot unselectable.
        const bool selectable = chipset_rules::can_place(m_dm, loadout, s, m_target);
        slot->refresh(id >= 0 ? chipset_rules::get_saved_chipset(m_dm, id) : std::nullopt, true, m_art, gi);
        set_selectable(s, selectable);
    }
    // The false flag keeps the lock marker off the copy if the target turns out not to be valid.
    if (auto* c = card.get()) c->refresh(chipset_rules::get_saved_chipset(m_dm, m_target), false, m_art, gi);
    move_card(m_card_center);
}

void ChipsetPlacePanel::set_selectable(int m_slot, bool m_selectable) {
    if (m_slot < 0 || m_slot >= static_cast<int>(slots.size())) return;
    const auto at = static_cast<std::size_t>(m_slot);
    if (auto* slot = slots[at].get()) {
        if (auto* button = slot->game_object().get_component<engine::Button>())
            button->set_interactable(m_selectable);
    }
    // The caption list may be shorter than the slot list; a slot without a caption still gets its
    // button set.
    if (at < slot_captions.size()) {
        if (auto* caption = slot_captions[at].get()) caption->set_active(m_selectable);
    }
}

void ChipsetPlacePanel::move_card(std::optional<engine::Vec2> m_card_center) {
    auto* c = card.get();
    auto* rt = c ? c->game_object().get_component<engine::RectTransform>() : nullptr;
    // With no centre given, the copy stays where it last was.
    if (rt && m_card_center) rt->set_center(*m_card_center);
}

void ChipsetPlacePanel::cover_title(engine::GameObject* m_title) {
    if (!m_title) return;
    covered_title = m_title->handle();
    // Reads the picker's own active state, so this has to follow show; called while the picker is
    // inactive, it turns the title on instead.
    m_title->set_active(!game_object().active_in_hierarchy());
}

void ChipsetPlacePanel::on_disable() {
    if (auto* title = covered_title.get()) title->set_active(true);
}

void ChipsetPlacePanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("slots", slots);
    m_visitor("slot_captions", slot_captions);
    m_visitor("card", card);
    m_visitor("covered_title", covered_title);
}

}  // namespace chipstorm
