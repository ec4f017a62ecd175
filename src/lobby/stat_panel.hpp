#pragma once
// The lab's stat page: sixteen stat buttons, the price, the allowance notice,
// the information banner and the buy button.

#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "lobby/stat_button.hpp"

namespace engine {
class ComponentRegistry;
class RectTransform;
}  // namespace engine

namespace chipstorm {

class StatPanel : public engine::ComponentOf<StatPanel> {
public:
    std::vector<engine::Handle<StatButton>> stat_buttons;
    std::vector<std::string> stat_icons;  // by stat id, also for the result panel
    engine::Handle<engine::Text> price_text;
    engine::Handle<engine::Text> upgrades_text;
    engine::Handle<engine::GameObject> notice;
    engine::Handle<engine::Text> notice_text;
    engine::Handle<engine::GameObject> banner;
    engine::Handle<engine::Text> banner_text;
    engine::Handle<engine::RectTransform> banner_pointer;

    void refresh(const DataManager& m_dm);
    // The banner for stat m_target under its button.
    void show_inform(const DataManager& m_dm, int m_target);
    void hide_inform();
    // Lights button m_index of the first m_count and clears the others.
    void light_only(int m_index, int m_count);
    [[nodiscard]] StatButton* button(int m_stat) const;

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

// The stat page's components for the prefab loader.
void register_stat_components(engine::ComponentRegistry& m_registry);

}  // namespace chipstorm
