// What the battle's panels share: showing them, their language labels, and
// their buttons and keys, bound to the battle manager's operations by name.

#include <functional>
#include <string>
#include <unordered_map>

#include "battle/battle_button.hpp"
#include "battle/battle_label.hpp"
#include "battle/play_manager.hpp"
#include "data/text_format.hpp"
#include "platform/base/log.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"

namespace chipstorm {

namespace {

using Action = void (*)(PlayManager&, int);

// Maps the action names on the panels' buttons to methods. The lambdas capture nothing, so they
// convert to plain function pointers; those for methods without a parameter ignore the argument. A
// new button action needs an entry here, spelled exactly as on its marker.
const std::unordered_map<std::string, Action>& actions() {
    static const std::unordered_map<std::string, Action> table{
        {"levelup_select_event", [](PlayManager& p, int a) { p.levelup_select_event(a); }},
        {"reroll_event", [](PlayManager& p, int) { p.reroll_event(); }},
        {"artifact_get_event", [](PlayManager& p, int) { p.artifact_get_event(); }},
        {"hide_new_artifact_panel", [](PlayManager& p, int) { p.hide_new_artifact_panel(); }},
        {"event_select_event", [](PlayManager& p, int a) { p.event_select_event(a); }},
        {"hide_event_panel", [](PlayManager& p, int) { p.hide_event_panel(); }},
        {"showPausePanel", [](PlayManager& p, int) { p.showPausePanel(); }},
        {"hidePausePanel", [](PlayManager& p, int) { p.hidePausePanel(); }},
        {"player_info_tab_event", [](PlayManager& p, int a) { p.player_info_tab_event(a); }},
        {"player_stat_tab_event", [](PlayManager& p, int a) { p.player_stat_tab_event(a); }},
        {"show_artifact_detail", [](PlayManager& p, int a) { p.show_artifact_detail(a); }},
        {"hide_artifact_detail", [](PlayManager& p, int) { p.hide_artifact_detail(); }},
        {"on_click_pause_chipset", [](PlayManager& p, int a) { p.on_click_pause_chipset(a); }},
        {"show_quit_confirm_panel", [](PlayManager& p, int) { p.show_quit_confirm_panel(); }},
    };
    return table;
}

// The key names a marker may use. panel_keys passes over a name that is not listed, without a log
// line.
const std::unordered_map<std::string, engine::Key>& key_names() {
    static const std::unordered_map<std::string, engine::Key> table{
        {"enter", engine::Key::enter},   {"space", engine::Key::space},   {"digit0", engine::Key::digit0},
        {"digit1", engine::Key::digit1}, {"digit2", engine::Key::digit2}, {"digit3", engine::Key::digit3},
        {"digit4", engine::Key::digit4}, {"digit5", engine::Key::digit5}, {"digit6", engine::Key::digit6},
    };
    return table;
}

}  // namespace

// Binds before showing, so a button can answer as soon as its panel is visible. Repeated calls
// cost little, as bound markers are skipped.
void PlayManager::show_panel(ObjHandle& m_panel, bool m_shown) {
    bind_panel_buttons();
    if (auto* panel = m_panel.get()) panel->set_active(m_shown);
}

// Drops all panels at once without their own closing steps: no reward, no next level-up, no title.
// It does not touch the pause, so the time scale stays as it was.
void PlayManager::close_run_panels() {
    levelup_showing_ = artifact_showing_ = event_showing_ = pause_showing_ = detail_showing_ = false;
    reroll_btn_shown_ = false;
    // Makes a reroll routine that is still waiting out of date, so it cannot show its button
    // later.
    ++reroll_wait_;
    for (ObjHandle* panel :
         {&levelupSelectPanel, &new_artifact_panel, &event_panel, &pausePanel, &artifact_detail_panel})
        show_panel(*panel, false);
}

void PlayManager::fill_labels(engine::GameObject* m_panel) const {
    if (!m_panel || !_dM) return;
    for (auto* label : m_panel->get_components_in_children<BattleLabel>(true)) {
        auto* text = label->game_object().get_component<engine::Text>();
        // The list number is checked here because it selects one of the language tables; a label
        // with a number outside them keeps its text.
        if (!text || label->list < 0 || label->list >= UILanguageData::list_count) continue;
        text->set_text(text_entry(_dM->uILanguageData.list(label->list), label->entry));
    }
}

void PlayManager::bind_panel_buttons() {
    for (const ObjHandle* panel : {&levelupSelectPanel, &new_artifact_panel, &event_panel, &pausePanel,
                                   &artifact_detail_panel, &pause_button}) {
        if (!*panel) continue;
        for (auto* marker : (*panel)->get_components_in_children<BattleButton>(true)) {
            // Showing any panel walks all of them again. Without this check a button would gain
            // another listener each time, and one click would act twice.
            if (marker->bound) continue;
            // Set before the lookup, so a marker with a wrong action is reported once and not at
            // each showing.
            marker->bound = true;
            auto* button = marker->game_object().get_component<engine::Button>();
            const auto found = actions().find(marker->action);
            if (!button || found == actions().end()) {
                engine::log_error("battle panel button '" + marker->game_object().name() + "': no action '" +
                                  marker->action + "'");
                continue;
            }
            const Action act = found->second;
            // Name and argument are fixed at binding: a marker with levelup_select_event and arg 2
            // goes on calling levelup_select_event(2), even if its fields change later.
            const int arg = marker->arg;
            // The listener holds a handle instead of this, so a click after the manager is gone
            // finds null and does nothing.
            auto self = handle_as<PlayManager>();
            button->on_click().add_listener([self, act, arg] {
                if (PlayManager* p = self.get()) act(*p, arg);
            });
        }
    }
}

void PlayManager::panel_keys() {
    const auto* input = scene().service<engine::Input>();
    if (!input) return;
    // Only the panel on top takes keys: the detail over the pause panel over the offers.
    engine::GameObject* top = detail_showing_     ? artifact_detail_panel.get()
                              : pause_showing_    ? pausePanel.get()
                              : levelup_showing_  ? levelupSelectPanel.get()
                              : event_showing_    ? event_panel.get()
                              : artifact_showing_ ? new_artifact_panel.get()
                                                  : nullptr;
    // A raised flag is not enough: a panel that is missing or inactive takes no keys, and the ones
    // below it do not get them either.
    if (!top || !top->active_in_hierarchy()) return;
    for (auto* marker : top->get_components_in_children<BattleButton>(false)) {
        if (marker->key.empty()) continue;
        const auto key = key_names().find(marker->key);
        if (key == key_names().end() || !input->key_down(key->second)) continue;
        auto* button = marker->game_object().get_component<engine::Button>();
        // Goes through the button's own click, so a key runs the same listener as the pointer and
        // respects can_click.
        if (button && button->can_click()) {
            button->click();
            // Stops after one click, since the action may have closed this panel or opened
            // another; a second key waits for a later call.
            return;
        }
    }
}

}  // namespace chipstorm
