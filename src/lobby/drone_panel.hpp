#pragma once
// The drone tab's page: the lock overlay until the tab opens, the three loadout
// tabs, the three slots, the sort buttons and the ready list. Draws what the
// record holds; the lobby manager runs the operations. The detail and the slot
// picker are the chipset tab's panels in prefabs of their own.

#include <vector>

#include "data/data_manager.hpp"
#include "data/saved_drones.hpp"
#include "lobby/inventory_page.hpp"

namespace engine {
class ComponentRegistry;
}

namespace chipstorm {

class ChipsetDetailPanel;
class ChipsetPlacePanel;

class DronePanel : public engine::ComponentOf<DronePanel>, public InventoryPage {
public:
    engine::Handle<engine::GameObject> lock_overlay;

    // Redraws the tab; returns the ready list in the order shown.
    std::vector<SavedDrones> refresh(const DataManager& m_dm);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

// Draws slot value or drone id m_value on m_button: -1 the empty marker, -2 the lock;
// true when the drone has the duplicates for an upgrade.
bool draw_drone_button(ChipsetIconGroup& m_button, int m_value, const DataManager& m_dm,
                       const ChipsetArt& m_art);
// Fills the detail for drone m_id (valid); the place button shows unless m_placed_flag.
void show_drone_detail_view(ChipsetDetailPanel& m_panel, const DataManager& m_dm, const ChipsetArt& m_art,
                            int m_id, bool m_placed_flag);
// Opens the picker for drone m_id over the shown loadout's slots.
void show_drone_picker(ChipsetPlacePanel& m_panel, const DataManager& m_dm, const ChipsetArt& m_art, int m_id,
                       std::optional<engine::Vec2> m_card_center);

// The drone tab's components for the prefab loader.
void register_drone_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
