/*
 * Copies a prepared ChapterCard onto the widgets of the home tab and switches the epic controls.
 * It takes no decision about progress: the caller passes in the lock, paging and epic states, and
 * this code only turns them into texts, sprites and active flags. Widgets are reached through
 * handles that are looked up at each use, so a missing one is skipped and the rest still update.
 * visit_refs is what lets the prefab wire those handles.
 */
#include "lobby/home_page.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

namespace {

void shown(const engine::Handle<engine::GameObject>& m_obj, bool m_on) {
    if (auto* obj = m_obj.get()) obj->set_active(m_on);
}

// Switches the button's whole object, so its picture and caption go with it.
void shown(const engine::Handle<engine::Button>& m_btn, bool m_on) {
    if (auto* btn = m_btn.get()) btn->game_object().set_active(m_on);
}

// An unchanged value is not set again, which spares the text widget needless updates when the same
// card is shown twice.
void text(const engine::Handle<engine::Text>& m_text, const std::string& m_value) {
    if (auto* t = m_text.get(); t && t->text() != m_value) t->set_text(m_value);
}

}  // namespace

void HomePage::show_card(const ChapterCard& m_card) {
    text(header_text, m_card.header);
    text(title_text, m_card.title);
    text(content_text, m_card.content);
    text(wave_text, m_card.wave_line);
    if (auto* img = card_image.get()) img->set_sprite(m_card.card_sprite);
    if (auto* img = inner_image.get()) {
        img->set_sprite(m_card.inner_sprite);
        img->set_color(m_card.inner_color);
        img->transform().set_local_scale({m_card.inner_scale, m_card.inner_scale, 1});
    }
    // A placeholder blocks play like a locked chapter but leaves lock_parts off. With locked false
    // and placeholder true, the overlay shows while the parts, the play button and the price stay
    // hidden.
    const bool locked = m_card.locked || m_card.placeholder;
    shown(lock_obj, locked);
    for (const auto& part : lock_parts) shown(part, m_card.locked && !m_card.placeholder);
    shown(play_btn, !locked);
    shown(battery_cost_obj, !locked);
    // Written as a cost, so the default of 10 reads "-10"; it is filled in even while its object
    // is hidden.
    text(battery_cost_text, "-" + std::to_string(m_card.battery_cost));
    shown(prev_btn, m_card.prev_shown);
    shown(next_btn, m_card.next_shown);
}

void HomePage::show_epic_marker(bool m_on) {
    auto* group = epic_group.get();
    // The marker is found by position, so the order of the group's children in the prefab matters.
    // The count check covers a group with fewer than two.
    if (group && group->child_count() > 1) group->child(1).set_active(m_on);
}

void HomePage::show_epic_controls(bool m_open, bool m_epic) {
    shown(epic_group, m_open);
    for (const auto& obj : epic_on_objs) shown(obj, m_open && m_epic);
    // The exact opposite of the line above, so one set is on whenever the other is off. While epic
    // mode is not open, it is the off set that is active.
    for (const auto& obj : epic_off_objs) shown(obj, !m_open || !m_epic);
    // Restart the title effect.
    if (auto* effect = title_effect_obj.get()) {
        // Both calls are needed, since switching on an object that is already active would change
        // nothing. The effect replays on each call, even with the same flags.
        effect->set_active(false);
        effect->set_active(true);
    }
}

// These names are the ones prefabs write, and a new handle needs a line here before it can be
// wired.
void HomePage::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("header_text", header_text);
    m_visitor("title_text", title_text);
    m_visitor("content_text", content_text);
    m_visitor("card_image", card_image);
    m_visitor("inner_image", inner_image);
    m_visitor("wave_text", wave_text);
    m_visitor("lock_obj", lock_obj);
    m_visitor("lock_parts", lock_parts);
    m_visitor("play_btn", play_btn);
    m_visitor("battery_cost_obj", battery_cost_obj);
    m_visitor("battery_cost_text", battery_cost_text);
    m_visitor("prev_btn", prev_btn);
    m_visitor("next_btn", next_btn);
    m_visitor("epic_group", epic_group);
    m_visitor("epic_on_objs", epic_on_objs);
    m_visitor("epic_off_objs", epic_off_objs);
    m_visitor("title_effect_obj", title_effect_obj);
    m_visitor("gp_banner", gp_banner);
    m_visitor("gp_alert_dot", gp_alert_dot);
    m_visitor("offer_banner", offer_banner);
    m_visitor("bc_banner", bc_banner);
}

void register_home_page(engine::ComponentRegistry& m_registry) {
    m_registry.add<HomePage>("HomePage");
}

}  // namespace chipstorm
