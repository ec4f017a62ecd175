/*
 * Fills the stat page from the player's record and the language texts. refresh() redraws the
 * buttons, the price and the upgrade allowance, and show_inform() fills and places the banner for
 * one stat. Levels, price and limits come from stat_rules on each call and are not kept here, so
 * refresh() must run again after a level or the language changes. Buttons are reached through
 * button(), which lets the loops pass over missing ones.
 */
#include "lobby/stat_panel.hpp"

#include <algorithm>

#include "data/text_format.hpp"
#include "lobby/stat_result_panel.hpp"
#include "lobby/stat_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

void set_label(const engine::Handle<engine::Text>& m_text, const std::string& m_value) {
    if (auto* t = m_text.get()) t->set_text(m_value);
}

}  // namespace

// Gives null both for an index out of range and for a slot whose button is unset, so callers test
// only the result.
StatButton* StatPanel::button(int m_stat) const {
    if (m_stat < 0 || m_stat >= static_cast<int>(stat_buttons.size())) return nullptr;
    return stat_buttons[static_cast<std::size_t>(m_stat)].get();
}

void StatPanel::refresh(const DataManager& m_dm) {
    const auto& levels = m_dm.myPlayerData.stat_level;
    const auto& texts = m_dm.uILanguageData;
    const int top = stat_rules::max_level(m_dm);
    for (int i = 0; i < static_cast<int>(stat_buttons.size()); ++i) {
        auto* b = button(i);
        if (!b) continue;
        const int level = stat_rules::level(levels, i);
        // The overlay covers a stat that has no level yet and goes away from level 1 on.
        if (auto* o = b->overlay.get()) o->set_active(level <= 0);
        set_label(b->name_text, text_entry(texts.stat_name, i));
        set_label(b->level_text,
                  "LV." + two_digits(std::max(level, 0)) + (level >= top ? "<color=red>(MAX)</color>" : ""));
        if (auto* img = b->icon.get(); img && i < static_cast<int>(stat_icons.size()))
            img->set_sprite(stat_icons[static_cast<std::size_t>(i)]);
    }
    set_label(price_text, format_n0(stat_rules::price(m_dm)));
    const int total = stat_rules::total(m_dm);
    const int allowed = stat_rules::allowance(m_dm);
    set_label(upgrades_text,
              text_entry(texts.ui3_obj, 24) + " " + std::to_string(total) + "/" + std::to_string(allowed));
    // Reaching the allowance is enough: 12 of 12 shows the notice, 11 of 12 does not. The notice
    // names the chapter after the latest opened one.
    const bool capped = total >= allowed;
    if (auto* n = notice.get()) n->set_active(capped);
    if (capped)
        set_label(notice_text,
                  format_text(text_entry(texts.ui_script, 81), {m_dm.get_latest_opened_chapter() + 1}));
}

void StatPanel::show_inform(const DataManager& m_dm, int m_target) {
    auto* b = button(m_target);
    if (!b) return;
    const auto& texts = m_dm.uILanguageData;
    const int level = stat_rules::level(m_dm.myPlayerData.stat_level, m_target);
    const int top = stat_rules::max_level(m_dm);
    const std::string& content1 = text_entry(texts.stat_content1, m_target);
    // Puts the stat's value at a given level into its own text pattern, so the current and next
    // values read alike.
    const auto value_text = [&](int m_level) {
        return format_text(content1, {stat_value(m_dm, m_target, m_level)});
    };
    // Stays for a stat below level 1, so the banner does not give away what it does.
    std::string text = "???";
    // Below the top the banner also previews the next level: level 3 of 10 shows LV.03>LV.04 with
    // both values. At the top there is no next level, so only the current one is shown.
    if (level >= 1 && level < top) {
        text = format_text("{0} <color=#ffbb28>(LV.{1:D2}>LV.{2:D2} {3})</color>\n{4}",
                           {value_text(level), level, level + 1, value_text(level + 1),
                            text_entry(texts.stat_content2, m_target)});
    } else if (level >= top) {
        text = format_text("{0} <color=#ffbb28>(LV.{1:D2})</color>\n{2}",
                           {value_text(level), level, text_entry(texts.stat_content2, m_target)});
    }
    set_label(banner_text, text);
    const auto* button_rt = b->game_object().get_component<engine::RectTransform>();
    auto* obj = banner.get();
    if (!obj) return;
    // The banner sits 230 units below the button's anchored y: a button at -100 puts it at -330.
    // The pointer follows the button's x, while its own height stays fixed.
    if (auto* rt = obj->get_component<engine::RectTransform>(); rt && button_rt)
        rt->set_anchored_position({0, button_rt->anchored_position().y - 230});
    if (auto* pointer = banner_pointer.get(); pointer && button_rt)
        pointer->set_anchored_position({button_rt->anchored_position().x, 103});
    obj->set_active(true);
}

void StatPanel::hide_inform() {
    if (auto* obj = banner.get()) obj->set_active(false);
}

void StatPanel::light_only(int m_index, int m_count) {
    // Each button is set on every call, so the last one lit needs no remembering. An index outside
    // the range, such as -1, clears them all, and a count beyond the list is harmless.
    for (int i = 0; i < m_count; ++i)
        if (auto* b = button(i)) b->light(i == m_index);
}

void StatPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("stat_buttons", stat_buttons);
    m_visitor("price_text", price_text);
    m_visitor("upgrades_text", upgrades_text);
    m_visitor("notice", notice);
    m_visitor("notice_text", notice_text);
    m_visitor("banner", banner);
    m_visitor("banner_text", banner_text);
    m_visitor("banner_pointer", banner_pointer);
}

void register_stat_components(engine::ComponentRegistry& m_registry) {
    // stat_icons holds sprite names and not handles, so it is registered as a field here instead
    // of going through visit_refs().
    m_registry.add<StatPanel>("StatPanel").field("stat_icons", &StatPanel::stat_icons);
    m_registry.add<StatButton>("StatButton");
    m_registry.add<StatResultPanel>("StatResultPanel")
        .field("frame_sprites", &StatResultPanel::frame_sprites);
}

}  // namespace chipstorm
