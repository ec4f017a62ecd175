/*
 * Connects the buttons of the end-of-run panels to operations of the play manager and sets which
 * parts are visible. Each panel's bind adds the click listeners, while show_buttons and reset
 * switch between the ordinary and the VIP buttons before the panel is shown. The panels keep no
 * state of the run themselves; their handles come from the prefab through visit_refs, whose names
 * must match the keys written there.
 */
#include "battle/battle_end_panels.hpp"

#include <functional>

#include "battle/play_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "presentation/handle_setters.hpp"

namespace chipstorm {

namespace {

// An empty handle is skipped, so a prefab may leave a button out.
void shown(const PanelButton& m_btn, bool m_on) {
    if (auto* btn = m_btn.get()) btn->game_object().set_active(m_on);
}

// Buttons are wired once; a panel copied with the scene is bound again by its manager.
void on_click(const PanelButton& m_btn, PlayManager& m_pM, void (PlayManager::*m_op)()) {
    auto* btn = m_btn.get();
    if (!btn) return;
    // The listener holds a handle and not a reference, and looks the manager up at each click. If
    // the lookup gives null, the click does nothing.
    btn->on_click().add_listener([pm = m_pM.handle_as<PlayManager>(), m_op] {
        if (auto* p = pm.get()) (p->*m_op)();
    });
}

}  // namespace

// The retire button is not touched, so giving up stays possible for both kinds of player.
void RevivePanel::show_buttons(bool m_vip) {
    shown(ads_btn, !m_vip);
    shown(ruby_btn, !m_vip);
    shown(vip_btn, m_vip);
}

// Nothing here checks for an earlier call, so bind each panel once; a second call would add every
// listener again.
void RevivePanel::bind(PlayManager& m_pM) {
    on_click(ads_btn, m_pM, &PlayManager::revive_btn_ads);
    on_click(ruby_btn, m_pM, &PlayManager::revive_btn_ruby);
    on_click(vip_btn, m_pM, &PlayManager::revive_event);
    on_click(retire_btn, m_pM, &PlayManager::retire_event);
}

void RevivePanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("ads_btn", ads_btn);
    m_visitor("ruby_btn", ruby_btn);
    m_visitor("vip_btn", vip_btn);
    m_visitor("retire_btn", retire_btn);
    m_visitor("price_text", price_text);
}

void ResultPanel::reset(bool m_vip) {
    for (const PanelObj* part :
         {&header, &mark, &chapter_line, &datachip_line, &ruby_line, &button_row, &ranking_line, &time_line})
        shown(*part, false);
    // The ranking and time texts keep their old content, but their lines have just been hidden
    // above.
    for (const PanelText* text : {&wave_text, &datachip_text, &ruby_text})
        if (auto* t = text->get()) t->set_text("0");
    // These flags belong to the buttons themselves, so the right choice is already made when the
    // hidden row is switched on.
    shown(collect_btn, !m_vip);
    shown(ads_btn, !m_vip);
    shown(vip_btn, m_vip);
}

void ResultPanel::bind(PlayManager& m_pM) {
    on_click(collect_btn, m_pM, &PlayManager::get_result_reward);
    on_click(ads_btn, m_pM, &PlayManager::get_result_reward2x_ads);
    on_click(vip_btn, m_pM, &PlayManager::get_result_reward2x);
    if (auto* skip = skip_btn.get()) {
        skip->on_click().add_listener([pm = m_pM.handle_as<PlayManager>()] {
            // Sets a flag instead of calling an operation, so the running motion itself has to
            // notice it and finish.
            if (auto* p = pm.get()) p->skip_motion = true;
        });
    }
}

void ResultPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("header", header);
    m_visitor("mark", mark);
    m_visitor("chapter_line", chapter_line);
    m_visitor("datachip_line", datachip_line);
    m_visitor("ruby_line", ruby_line);
    m_visitor("button_row", button_row);
    m_visitor("ranking_line", ranking_line);
    m_visitor("time_line", time_line);
    m_visitor("chapter_text", chapter_text);
    m_visitor("wave_text", wave_text);
    m_visitor("datachip_text", datachip_text);
    m_visitor("ruby_text", ruby_text);
    m_visitor("ranking_text", ranking_text);
    m_visitor("time_text", time_text);
    m_visitor("mark_image", mark_image);
    m_visitor("collect_btn", collect_btn);
    m_visitor("ads_btn", ads_btn);
    m_visitor("vip_btn", vip_btn);
    m_visitor("skip_btn", skip_btn);
}

void QuitConfirmPanel::bind(PlayManager& m_pM) {
    on_click(yes_btn, m_pM, &PlayManager::quit_confirm_yes);
    on_click(no_btn, m_pM, &PlayManager::hide_quit_confirm_panel);
}

void QuitConfirmPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("yes_btn", yes_btn);
    m_visitor("no_btn", no_btn);
}

void register_battle_end_panels(engine::ComponentRegistry& m_registry) {
    m_registry.add<RevivePanel>("RevivePanel");
    m_registry.add<ResultPanel>("ResultPanel");
    m_registry.add<QuitConfirmPanel>("QuitConfirmPanel");
}

}  // namespace chipstorm
