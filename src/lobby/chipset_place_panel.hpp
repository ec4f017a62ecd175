#pragma once
// The slot picker: the selected loadout's ten slots, the occupied ones
// selectable with an "Equip" caption, and a copy of the chipset being placed.
// The drone tab's picker (three slots) is this panel too.

#include <optional>
#include <vector>

#include "data/data_manager.hpp"
#include "lobby/chipset_icon_group.hpp"
#include "platform/core/math.hpp"

namespace engine {
class Button;
}

namespace chipstorm {

class ChipsetPlacePanel : public engine::ComponentOf<ChipsetPlacePanel> {
public:
    std::vector<engine::Handle<ChipsetIconGroup>> slots;
    std::vector<engine::Handle<engine::GameObject>> slot_captions;
    engine::Handle<ChipsetIconGroup> card;
    // The page title under the picker's own, hidden while the picker is up.
    engine::Handle<engine::GameObject> covered_title;

    // Opens the picker for chipset m_target; the copy sits at m_card_center when given.
    void show(const DataManager& m_dm, const ChipsetArt& m_art, int m_target,
              std::optional<engine::Vec2> m_card_center);
    // Slot m_slot takes a click and shows its caption when m_selectable.
    void set_selectable(int m_slot, bool m_selectable);
    // The copy of the item being placed goes over its ready-list button when known.
    void move_card(std::optional<engine::Vec2> m_card_center);
    // Hides m_title (the page's) until the picker closes, as the picker's title takes its place.
    void cover_title(engine::GameObject* m_title);

    void on_disable() override;

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
