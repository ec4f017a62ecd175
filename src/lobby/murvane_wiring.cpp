// Set-up with the scene: DataManager's hooks and labels, the buttons of the
// lobby's screens, and the references the prefab loader and copies re-point.
#include <functional>
#include <map>
#include <string>

#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "guidance/epic_quest.hpp"
#include "guidance/novice_quest.hpp"
#include "guidance/tutorial_manager.hpp"
#include "lobby/chipset_detail_panel.hpp"
#include "lobby/chipset_panel.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/config_panel.hpp"
#include "lobby/drone_panel.hpp"
#include "lobby/home_page.hpp"
#include "lobby/lobby_button.hpp"
#include "lobby/lobby_label.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/reveal_panel.hpp"
#include "lobby/stat_panel.hpp"
#include "lobby/stat_result_panel.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "online/realtime_database.hpp"
#include "online/server_time.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

namespace {

using Self = engine::Handle<MurvaneManager>;
using Action = std::function<void(MurvaneManager&, int)>;

// Maps the action name written on a LobbyButton to the call it makes. The entries hold no manager;
// the listener passes one in at the press, so the one table can serve any manager.
const std::map<std::string, Action, std::less<>>& actions() {
    // Built on the first call and kept for the rest of the program. Each entry has the same
    // (manager, int) shape so that wire_buttons can treat them alike. The int is the button's arg:
    // bot_btn_event with arg 2 calls m.bot_btn_event(2), while hide_alert drops it. A button that
    // needs a new action needs its name added here, or wire_buttons logs it and leaves it unwired.
    static const std::map<std::string, Action, std::less<>> table = {
        {"bot_btn_event", [](MurvaneManager& m, int a) { m.bot_btn_event(a); }},
        {"hide_alert", [](MurvaneManager& m, int) { m.hide_alert(); }},
        {"hide_info", [](MurvaneManager& m, int) { m.hide_info(); }},
        {"show_quit_panel", [](MurvaneManager& m, int) { m.show_quit_panel(); }},
        {"hide_quit_panel", [](MurvaneManager& m, int) { m.hide_quit_panel(); }},
        {"quit_yes_btn", [](MurvaneManager& m, int) { m.quit_yes_btn(); }},
        {"show_charge_battery_panel", [](MurvaneManager& m, int) { m.show_charge_battery_panel(); }},
        {"bernard_change", [](MurvaneManager& m, int) { m.bernard_change(); }},
        {"novice_first_guide_btn_event", [](MurvaneManager& m, int) { m.novice_first_guide_btn_event(); }},
        {"server_data_active", [](MurvaneManager& m, int) { m.server_data_active(); }},
        {"device_data_active", [](MurvaneManager& m, int) { m.device_data_active(); }},
        {"shop_btn_event", [](MurvaneManager& m, int a) { m.shop_btn_event(a); }},
        {"playGame", [](MurvaneManager& m, int) { m.playGame(); }},
        {"next_chapter_btn_event", [](MurvaneManager& m, int) { m.next_chapter_btn_event(); }},
        {"prev_chapter_btn_event", [](MurvaneManager& m, int) { m.prev_chapter_btn_event(); }},
        {"epic_btn_event", [](MurvaneManager& m, int a) { m.epic_btn_event(a); }},
        {"loadConfirmYes", [](MurvaneManager& m, int) { m.loadConfirmYes(); }},
        {"loadConfirmNo", [](MurvaneManager& m, int) { m.loadConfirmNo(); }},
        {"hide_new_chapter", [](MurvaneManager& m, int) { m.hide_new_chapter(); }},
        {"hide_new_chipset", [](MurvaneManager& m, int) { m.hide_new_chipset(); }},
        {"hide_new_content", [](MurvaneManager& m, int) { m.hide_new_content(); }},
        {"config_musicBtn", [](MurvaneManager& m, int) { m.config_musicBtn(); }},
        {"config_soundBtn", [](MurvaneManager& m, int) { m.config_soundBtn(); }},
        {"config_statusBtn", [](MurvaneManager& m, int) { m.config_statusBtn(); }},
        {"config_vpadBtn", [](MurvaneManager& m, int) { m.config_vpadBtn(); }},
        {"config_patch_btn", [](MurvaneManager& m, int) { m.config_patch_btn(); }},
        {"config_reviewBtn", [](MurvaneManager& m, int) { m.config_reviewBtn(); }},
        {"config_reviewBtn2", [](MurvaneManager& m, int) { m.config_reviewBtn2(); }},
        {"copy_id", [](MurvaneManager& m, int) { m.copy_id(); }},
        {"google_login", [](MurvaneManager& m, int) { m.google_login(); }},
        {"apple_login", [](MurvaneManager& m, int) { m.apple_login(); }},
        {"logout", [](MurvaneManager& m, int) { m.logout(); }},
        {"config_comfort_btn", [](MurvaneManager& m, int a) { m.config_comfort_btn(a); }},
        // The chipset tab.
        {"select_placed_chipset_tab", [](MurvaneManager& m, int a) { m.select_placed_chipset_tab(a); }},
        {"select_ready_chipset_tab", [](MurvaneManager& m, int a) { m.select_ready_chipset_tab(a); }},
        {"on_click_ready_chipset", [](MurvaneManager& m, int a) { m.on_click_ready_chipset(a); }},
        {"on_click_placed_chipset", [](MurvaneManager& m, int a) { m.on_click_placed_chipset(a); }},
        {"hide_chipset_detail", [](MurvaneManager& m, int) { m.hide_chipset_detail(); }},
        {"show_chipset_place_panel", [](MurvaneManager& m, int) { m.show_chipset_place_panel(); }},
        {"place_chipset", [](MurvaneManager& m, int a) { m.place_chipset(a); }},
        {"hide_chipset_place_panel", [](MurvaneManager& m, int) { m.hide_chipset_place_panel(); }},
        {"upgrade_chipset", [](MurvaneManager& m, int) { m.upgrade_chipset(); }},
        {"enforce_chipset", [](MurvaneManager& m, int) { m.enforce_chipset(); }},
        // The drone tab.
        {"select_placed_drone_tab", [](MurvaneManager& m, int a) { m.select_placed_drone_tab(a); }},
        {"select_ready_drone_tab", [](MurvaneManager& m, int a) { m.select_ready_drone_tab(a); }},
        {"on_click_ready_drone", [](MurvaneManager& m, int a) { m.on_click_ready_drone(a); }},
        {"on_click_placed_drone", [](MurvaneManager& m, int a) { m.on_click_placed_drone(a); }},
        {"hide_drone_detail", [](MurvaneManager& m, int) { m.hide_drone_detail(); }},
        {"show_drone_place_panel", [](MurvaneManager& m, int) { m.show_drone_place_panel(); }},
        {"place_drone", [](MurvaneManager& m, int a) { m.place_drone(a); }},
        {"hide_drone_place_panel", [](MurvaneManager& m, int) { m.hide_drone_place_panel(); }},
        {"upgrade_drone", [](MurvaneManager& m, int) { m.upgrade_drone(); }},
        {"enforce_drone", [](MurvaneManager& m, int) { m.enforce_drone(); }},
        // The stat roulette.
        {"show_stat_inform", [](MurvaneManager& m, int a) { m.show_stat_inform(a); }},
        {"hide_stat_inform", [](MurvaneManager& m, int) { m.hide_stat_inform(); }},
        {"stat_upgrade_event", [](MurvaneManager& m, int) { m.stat_upgrade_event(); }},
        {"hide_spec_up_result_panel", [](MurvaneManager& m, int) { m.hide_spec_up_result_panel(); }},
    };
    return table;
}

// Puts a label into the slot for its entry, so that one call to the slot updates each label that
// shows that entry. The label is held by handle and looked up at each call, so a destroyed one is
// passed over.
void add_setter(std::vector<DataManager::TextSetter>& m_setters, int m_entry,
                engine::Handle<engine::Text> m_text) {
    // A negative entry must leave before the cast below, which would turn it into a huge index.
    if (m_entry < 0) return;
    auto at = static_cast<std::size_t>(m_entry);
    // Grows the list just far enough: entry 5 in a list of three resizes it to six, and slots 3
    // and 4 stay empty functions until a label claims them. Whoever calls the setters has to allow
    // for such gaps.
    if (m_setters.size() <= at) m_setters.resize(at + 1);
    // Several labels may show the same entry.
    m_setters[at] = [previous = std::move(m_setters[at]), m_text](const std::string& m_value) {
        // The old setter was moved into this one, which makes a chain. For labels A and then B on
        // entry 5, the slot holds B's setter, which calls A's first. For the first label previous
        // is empty, hence the test.
        if (previous) previous(m_value);
        if (auto* text = m_text.get()) text->set_text(m_value);
    };
}

}  // namespace

// Connects DataManager to this manager: first the hooks, then the label setters, then the buttons
// and the shop. Without dM it returns at once and the buttons stay unwired too, so dM has to be
// set before the call.
void MurvaneManager::wire_data_hooks() {
    if (!dM) return;
    // The hooks are stored in DataManager, so they capture a handle and not this. Each one
    // resolves it when it fires and copes with a manager that is gone.
    Self self = handle_as<MurvaneManager>();
    auto& hooks = dM->hooks;
    hooks.loaded_server_data = [self](bool m_found) {
        if (auto* m = self.get()) m->loaded_server_data(m_found);
    };
    // Drops the signed-in user held by firebaseM. Both the manager and firebaseM are checked, as
    // either may be unset when the hook fires.
    hooks.sign_out = [self] {
        if (auto* m = self.get(); m && m->firebaseM) m->firebaseM->user.reset();
    };
    // The log line is written even when the manager is gone; the alert needs the manager, and
    // shows the key under which the record was kept.
    hooks.corrupt_record_alert = [self](const std::string& m_key) {
        engine::log_error("the stored record did not read and was kept under " + m_key);
        if (auto* m = self.get()) m->show_alert(m_key);
    };
    hooks.save_failed = [self] {
        if (auto* m = self.get())
            m->show_alert(text_entry(m->dM->uILanguageData.ui_script, record_not_saved_text));
    };
    // These two hooks let DataManager read the same clock as the lobby's countdowns. With no
    // manager they answer as clock_offline() and clock_now() do with no clock: offline, and the
    // earliest date.
    hooks.clock_offline = [self] {
        const auto* m = self.get();
        return !m || m->clock_offline();
    };
    hooks.clock_now = [self] {
        const auto* m = self.get();
        return m ? m->clock_now() : earliest_date_time();
    };

    // The setters are chained onto what a slot already holds, so the lists start empty here.
    // Otherwise a second wiring would keep the old chain and write to its labels again.
    dM->ui_texts.clear();
    dM->ui2_texts.clear();
    dM->ui3_texts.clear();
    // The position in this array is the label's list number: 0 is ui_texts, 1 is ui2_texts and 2
    // is ui3_texts.
    std::vector<DataManager::TextSetter>* lists[] = {&dM->ui_texts, &dM->ui2_texts, &dM->ui3_texts};
    for (auto* label : game_object().get_components_in_children<LobbyLabel>(true)) {
        auto* text = label->game_object().get_component<engine::Text>();
        // A bad label is logged and skipped, so one mistake in the scene does not stop the rest
        // from being wired. The Text must sit on the same object as the LobbyLabel.
        if (!text || label->list < 0 || label->list >= UILanguageData::list_count) {
            engine::log_error("LobbyLabel on '" + label->game_object().name() +
                              "' needs a Text and a list 0-22");
            continue;
        }
        // Only lists 0 to 2 have setters. A label with list 2 and entry 24 lands in ui3_texts[24];
        // one with list 3 or above passes the check but is left to fill_list_labels().
        if (label->list < 3) add_setter(*lists[label->list], label->entry, text->handle_as<engine::Text>());
    }
    wire_buttons();
    wire_shop();
}

// Writes the texts of the labels whose lists have no setters. It copies the strings once, so it
// has to run again after uILanguageData changes. It uses dM without a check: call it only when dM
// is set.
void MurvaneManager::fill_list_labels() {
    for (auto* label : game_object().get_components_in_children<LobbyLabel>(true)) {
        auto* text = label->game_object().get_component<engine::Text>();
        // Lists 0 to 2 are skipped because their setters supply the text. Labels with no Text or a
        // list out of range are passed over quietly, as wire_data_hooks() logs them.
        if (!text || label->list < 3 || label->list >= UILanguageData::list_count) continue;
        const auto& list = dM->uILanguageData.list(label->list);
        // An entry outside the list leaves the label with the text it already had.
        if (label->entry >= 0 && label->entry < static_cast<int>(list.size()))
            text->set_text(list[static_cast<std::size_t>(label->entry)]);
    }
}

// Gives each LobbyButton under this object a listener that runs its named action. Listeners are
// added and none is removed, so a second call on the same buttons would make one press run its
// action twice.
void MurvaneManager::wire_buttons() {
    Self self = handle_as<MurvaneManager>();
    for (auto* tag : game_object().get_components_in_children<LobbyButton>(true)) {
        auto* button = tag->game_object().get_component<engine::Button>();
        const auto found = actions().find(tag->action);
        // Both mistakes share one message: a tag on an object without a Button, and an action name
        // that is not in the table. The name must match exactly, including upper and lower case.
        if (!button || found == actions().end()) {
            engine::log_error("LobbyButton on '" + tag->game_object().name() +
                              "': no Button or unknown action '" + tag->action + "'");
            continue;
        }
        // The action and arg are copied now, at wiring time. Changing the tag's action or arg
        // afterwards has no effect on a button already wired.
        button->on_click().add_listener([self, action = found->second, arg = tag->arg] {
            // The handle is resolved at the press, so a button that outlives the manager does
            // nothing.
            if (auto* m = self.get()) action(*m, arg);
        });
    }
}

// Hands each reference to the visitor together with its name. A new reference that the loader or a
// copy must re-point needs a line here. The names repeat the fields letter for letter, odd
// spellings such as noviceQeust included. dM is not among them, so it has to be set by other means
// before wire_data_hooks() runs.
void MurvaneManager::visit_refs(engine::RefVisitor& m_visitor) {
    // May be unset: on_application_pause() then takes it that no run is going on.
    m_visitor("pM", pM);
    m_visitor("shopM", shopM);
    // When this does not resolve, clock_offline() is true, the daily countdown shows its
    // placeholder, and a resume skips the network time request.
    m_visitor("serverTime", serverTime);
    m_visitor("noviceQeust", noviceQeust);
    m_visitor("epicQeust", epicQeust);
    m_visitor("tutM", tutM);
    m_visitor("applovinM", applovinM);
    // The sign_out hook reaches the user through this reference and does nothing while it is
    // unset.
    m_visitor("firebaseM", firebaseM);
    m_visitor("realtimeDB", realtimeDB);
    m_visitor("joystick", joystick);
    m_visitor("canvasTr", canvasTr);
    m_visitor("mainPanel", mainPanel);
    m_visitor("ui_bg_effect_obj", ui_bg_effect_obj);
    m_visitor("playPanel", playPanel);
    m_visitor("playWorldObj", playWorldObj);
    m_visitor("loading_panel", loading_panel);
    m_visitor("black_panel", black_panel);
    m_visitor("loading_cloud_panel", loading_cloud_panel);
    m_visitor("alertPanel", alertPanel);
    m_visitor("infoPanel", infoPanel);
    m_visitor("alert_inplay_Panel", alert_inplay_Panel);
    m_visitor("title_inplay_Panel", title_inplay_Panel);
    m_visitor("quit_panel", quit_panel);
    m_visitor("loadconfirmPanel", loadconfirmPanel);
    m_visitor("main_panel_trs", main_panel_trs);
    m_visitor("bot_btn_imgs", bot_btn_imgs);
    m_visitor("top_datachip_text", top_datachip_text);
    m_visitor("top_ruby_text", top_ruby_text);
    m_visitor("top_battery_text", top_battery_text);
    m_visitor("top_datachip_text_change", top_datachip_text_change);
    m_visitor("top_ruby_text_change", top_ruby_text_change);
    m_visitor("top_battery_time_text", top_battery_time_text);
    // The daily countdown does its work only while this label is set and visible.
    m_visitor("daily_init_time_text", daily_init_time_text);
    // Holds several labels, and their order matters: update_offer_countdown() writes the first
    // without a prefix and the rest with one. While it is empty the offer countdown returns early,
    // before its expiry check.
    m_visitor("gp_remain_time_texts", gp_remain_time_texts);
    m_visitor("dailyRewardPanel", dailyRewardPanel);
    m_visitor("gachaResultPanel", gachaResultPanel);
    m_visitor("gachaPanel", gachaPanel);
    m_visitor("chipsetInformPanel", chipsetInformPanel);
    m_visitor("droneInformPanel", droneInformPanel);
    m_visitor("forgeResultPanel", forgeResultPanel);
    m_visitor("dorgeResultPanel", dorgeResultPanel);
    m_visitor("newChapterPanel", newChapterPanel);
    m_visitor("newChipsetPanel", newChipsetPanel);
    m_visitor("newContentPanel", newContentPanel);
    m_visitor("gp_panel", gp_panel);
    // The offer countdown, with its expiry check, runs only while this object is shown. gp_panel
    // above is closed from that same check.
    m_visitor("gp_banner_obj", gp_banner_obj);
    m_visitor("bernard_more_strong_panel", bernard_more_strong_panel);
    m_visitor("novice_guide_panel", novice_guide_panel);
    m_visitor("server_load_confirm_panel", server_load_confirm_panel);
    // Handed to battle_showPausePanel() when the app is paused during a run.
    m_visitor("pausePanel", pausePanel);
    m_visitor("playQuitPanel", playQuitPanel);
    m_visitor("revivePanel", revivePanel);
    m_visitor("gameoverPanel", gameoverPanel);
    m_visitor("clearPanel", clearPanel);
    m_visitor("artifactInformPanel", artifactInformPanel);
    m_visitor("chipsetInformPlayPanel", chipsetInformPlayPanel);
    m_visitor("droneInformPlayPanel", droneInformPlayPanel);
    m_visitor("alert_inplay_text", alert_inplay_text);
    m_visitor("title_inplay_text", title_inplay_text);
    m_visitor("subtitle_inplay_text", subtitle_inplay_text);
    m_visitor("info_title_text", info_title_text);
    m_visitor("info_content_text", info_content_text);
    m_visitor("homePage", homePage);
    m_visitor("current_bg_obj", current_bg_obj);
    m_visitor("newChapterReveal", newChapterReveal);
    m_visitor("newChipsetReveal", newChipsetReveal);
    m_visitor("newContentReveal", newContentReveal);
    m_visitor("chargeBatteryPanel", chargeBatteryPanel);
    m_visitor("configPanel", configPanel);
    m_visitor("chipsetPanel", chipsetPanel);
    m_visitor("chipsetDetailPanel", chipsetDetailPanel);
    m_visitor("chipsetPlacePanel", chipsetPlacePanel);
    m_visitor("dronePanel", dronePanel);
    m_visitor("droneDetailPanel", droneDetailPanel);
    m_visitor("dronePlacePanel", dronePlacePanel);
    m_visitor("statPanel", statPanel);
    m_visitor("statResultPanel", statResultPanel);
    m_visitor("stat_block_panel", stat_block_panel);
}

}  // namespace chipstorm
