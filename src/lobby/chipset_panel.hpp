#pragma once
// The chipset tab's page: the three loadout tabs, the ten slots, the sort
// buttons and the ready list. Draws what the record holds; the lobby manager
// runs the operations.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/saved_chipset.hpp"
#include "lobby/chipset_icon_group.hpp"
#include "platform/core/math.hpp"

namespace engine {
class ComponentRegistry;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace chipstorm {

class ChipsetPanel : public engine::ComponentOf<ChipsetPanel> {
public:
    ChipsetArt art;
    std::vector<engine::Handle<engine::Image>> loadout_tabs;
    std::vector<std::string> tab_sprites;  // 0 normal, 1 selected
    std::vector<engine::Handle<engine::Image>> sort_buttons;
    engine::Handle<engine::GameObject> hint_marker;
    std::vector<engine::Handle<ChipsetIconGroup>> slots;
    std::vector<engine::Handle<ChipsetIconGroup>> ready_buttons;
    engine::Handle<engine::ScrollView> ready_scroll;
    engine::Handle<engine::RectTransform> ready_content;
    float ready_row_height = 196;
    int ready_columns = 5;

    // Redraws the tab; returns the ready list in the order shown.
    std::vector<SavedChipset> refresh(const DataManager& m_dm);
    void scroll_ready_to_top();
    // Canvas centre of ready button m_index, for the picker's copy of it.
    [[nodiscard]] std::optional<engine::Vec2> ready_center(int m_index) const;

    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    // Each problem of the record is written to the log once.
    void log_problems(const DataManager& m_dm);
    std::set<std::string> logged_;
};

// The chipset tab's components for the prefab loader.
void register_chipset_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
