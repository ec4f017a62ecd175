/*
 * Shows the outcome of one stat upgrade. show() takes the level before the upgrade, works out the
 * new one itself, and reads both values through stat_value(), which the stat page's banner uses
 * too.
 */
#include "lobby/stat_result_panel.hpp"

#include <algorithm>

#include "data/text_format.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

void put_text(const engine::Handle<engine::Text>& m_text, const std::string& m_value) {
    if (auto* t = m_text.get()) t->set_text(m_value);
}

}  // namespace

// Unknown stats and empty tables give 0. A level outside the table is clamped to its nearest end:
// with five values, level 7 reads values[4] and level -1 reads values[0].
float stat_value(const DataManager& m_dm, int m_stat, int m_level) {
    const auto& stats = m_dm.statInformData.stats;
    if (m_stat < 0 || m_stat >= static_cast<int>(stats.size())) return 0;
    const auto& values = stats[static_cast<std::size_t>(m_stat)].level_value;
    if (values.empty()) return 0;
    return values[static_cast<std::size_t>(std::clamp(m_level, 0, static_cast<int>(values.size()) - 1))];
}

void StatResultPanel::show(const DataManager& m_dm, int m_stat, int m_old_level, const std::string& m_icon) {
    // Stats 0 to 7 use the first frame, 8 to 11 the second and 12 upwards the third. If that
    // sprite is not in the list, the frame keeps its picture.
    const std::size_t look = m_stat < 8 ? 0 : m_stat < 12 ? 1 : 2;
    if (auto* img = frame.get(); img && look < frame_sprites.size()) img->set_sprite(frame_sprites[look]);
    if (auto* img = icon.get(); img && !m_icon.empty()) img->set_sprite(m_icon);
    // Pass the level from before the upgrade: 3 gives LV.04 and "LV.03 > LV.04". Passing the new
    // level would show everything one step too high.
    const int level = m_old_level + 1;
    const auto& texts = m_dm.uILanguageData;
    put_text(level_text, format_text("LV.{0:D2}", {level}));
    put_text(name_text, text_entry(texts.stat_name, m_stat));
    put_text(level_change_text, format_text("LV.{0:D2} > LV.{1:D2}", {m_old_level, level}));
    const std::string& content1 = text_entry(texts.stat_content1, m_stat);
    put_text(value_text, format_text("{0} > <color=#00ffe5>{1}</color>\n{2}",
                                     {format_text(content1, {stat_value(m_dm, m_stat, m_old_level)}),
                                      format_text(content1, {stat_value(m_dm, m_stat, level)}),
                                      text_entry(texts.stat_content2, m_stat)}));
    // Activated last, so the panel appears with its new texts already in place.
    game_object().set_active(true);
}

void StatResultPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("frame", frame);
    m_visitor("icon", icon);
    m_visitor("level_text", level_text);
    m_visitor("name_text", name_text);
    m_visitor("level_change_text", level_change_text);
    m_visitor("value_text", value_text);
}

}  // namespace chipstorm
