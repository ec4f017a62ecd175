#pragma once
// The chipset tab's page: the three loadout tabs, the ten slots, the sort
// buttons and the ready list. Draws what the record holds; the lobby manager
// runs the operations.

#include <vector>

#include "data/data_manager.hpp"
#include "data/saved_chipset.hpp"
#include "lobby/inventory_page.hpp"

namespace engine {
class ComponentRegistry;
}

namespace chipstorm {

class ChipsetPanel : public engine::ComponentOf<ChipsetPanel>, public InventoryPage {
public:
    engine::Handle<engine::GameObject> hint_marker;

    // Redraws the tab; returns the ready list in the order shown.
    std::vector<SavedChipset> refresh(const DataManager& m_dm);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

// The chipset tab's components for the prefab loader.
void register_chipset_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
