#pragma once
// The roulette's result: which stat rose, from which level to which, and
// what it does now.

#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

// Stat m_stat's value at m_level (clamped to its list).
[[nodiscard]] float stat_value(const DataManager& m_dm, int m_stat, int m_level);

class StatResultPanel : public engine::ComponentOf<StatResultPanel> {
public:
    std::vector<std::string> frame_sprites;  // ids below 8, 8 to 11, 12 and up
    engine::Handle<engine::Image> frame;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> level_text;
    engine::Handle<engine::Text> name_text;
    engine::Handle<engine::Text> level_change_text;
    engine::Handle<engine::Text> value_text;

    void show(const DataManager& m_dm, int m_stat, int m_old_level, const std::string& m_icon);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
