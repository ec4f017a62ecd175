// The battery: refill against the network clock, the top-bar amount and
// countdown, the charge screen with its ruby and advertisement charges.
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_battery_rules.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "online/server_time.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

constexpr const char* offline_text = "offline";
// Used both as the key of the reward callback in init_battery and as the argument to ShowRewardAd;
// the two must match or the charge is never granted.
constexpr int ads_charge_placement = 0;

// Analytics arrive with the notifications work; until then the event is a log line.
void report_event(std::string_view m_name, std::string_view m_param, std::string_view m_value) {
    engine::log_message("analytics " + std::string(m_name) + " " + std::string(m_param) + "=" +
                        std::string(m_value));
}

// A missing button is skipped, so a screen laid out without one still wires the rest.
void on_click(const engine::Handle<engine::Button>& m_button, std::function<void()> m_fn) {
    if (auto* b = m_button.get()) b->on_click().add_listener(std::move(m_fn));
}

}  // namespace

// Connects the charge screen and the advertising service to the lobby. Call it once: listeners are
// added, not replaced, so a second call would make one tap charge twice.
void MurvaneManager::init_battery() {
    auto self = handle_as<MurvaneManager>();
    // The callbacks hold a handle, not this, and do nothing when they fire after the lobby is
    // gone.
    auto call = [self](void (MurvaneManager::*m_op)()) {
        return [self, m_op] {
            if (auto* m = self.get()) (m->*m_op)();
        };
    };
    if (auto* panel = chargeBatteryPanel.get()) {
        on_click(panel->close_btn, call(&MurvaneManager::hide_charge_battery_panel));
        on_click(panel->ruby_btn, call(&MurvaneManager::charge_ruby));
        on_click(panel->ads_btn, call(&MurvaneManager::charge_ads));
        on_click(panel->vip_ads_btn, call(&MurvaneManager::charge_ads));
    }
    if (auto* ads = applovinM.get()) {
        // charge_ads only starts the advertisement; the battery is granted when this callback
        // runs.
        ads->mainM.rewards[ads_charge_placement] = call(&MurvaneManager::charge_ads_complete);
        ads->mainM.show_alert = [self](const std::string& m_msg) {
            if (auto* m = self.get()) m->show_alert(m_msg);
        };
        ads->mainM.set_revive_ads_ing = [self](bool m_on) {
            if (auto* m = self.get()) m->revive_ads_ing = m_on;
        };
        // Asked at the time of use, so a VIP status gained later counts without wiring again.
        // Without a lobby or a record the answer is false.
        ads->mainM.vip_flag = [self] {
            auto* m = self.get();
            return m && m->dM && m->dM->myPlayerData.vip_flag;
        };
        ads->mainM.log_event = report_event;
    }
}

// True means there is no network time to count with, and the caller must leave the refill alone.
// The callers check dM first, because the offline branch uses it unchecked.
bool MurvaneManager::show_battery_offline() {
    if (!clock_offline()) {
        if (battery_schedule_unconfirmed && dM) {
            // The first confirmed time restarts the schedule; it grants nothing for the wait.
            battery_schedule_unconfirmed = false;
            c_target_battery_charge_time = battery::next_target(clock_now());
            dM->myPlayerData.target_battery_charge_time = format_date_time(c_target_battery_charge_time);
        }
        return false;
    }
    // A full battery needs no notice: refresh_battery hides this text at the cap.
    if (dM->myPlayerData.battery < battery::cap) set_text(top_battery_time_text, offline_text);
    refresh_battery(false);
    return true;
}

// Before the target this only redraws the countdown; at or past it, it grants the refill and sets
// the next target.
void MurvaneManager::update_battery_countdown() {
    if (!dM || show_battery_offline()) return;
    PlayerData& record = dM->myPlayerData;
    // At the cap the stored target is left to go stale; change_battery sets a new one when the
    // battery drops below the cap.
    if (record.battery >= battery::cap) return;
    const DateTime now = clock_now();
    c_target_battery_charge_time = DataManager::ConvertStrToDateTime(record.target_battery_charge_time, now);
    if (now < c_target_battery_charge_time) {
        set_text(top_battery_time_text, battery::countdown_text(c_target_battery_charge_time, now));
        refresh_battery(false);
        return;
    }
    // Kept in the record only; the next save carries it.
    record.battery = battery::refilled(record.battery, c_target_battery_charge_time, now);
    refresh_battery(true);
    // Must follow refilled, which works out the gain from the old target; moving the target first
    // would lose the time waited.
    c_target_battery_charge_time = battery::next_target(now);
    record.target_battery_charge_time = format_date_time(c_target_battery_charge_time);
}

// Grants a refill that is already due, by the same steps as update_battery_countdown but without
// touching the countdown text.
void MurvaneManager::checkBatteryData() {
    if (!dM || show_battery_offline()) return;
    PlayerData& record = dM->myPlayerData;
    const DateTime now = clock_now();
    c_target_battery_charge_time = DataManager::ConvertStrToDateTime(record.target_battery_charge_time, now);
    if (record.battery >= battery::cap || now < c_target_battery_charge_time) return;
    record.battery = battery::refilled(record.battery, c_target_battery_charge_time, now);
    c_target_battery_charge_time = battery::next_target(now);
    record.target_battery_charge_time = format_date_time(c_target_battery_charge_time);
    refresh_battery(true);
}

// Adds or spends battery. The amount isn't clamped here, so a charge may lift it above the cap.
// Only a step from the cap or more to below it touches the schedule; spending from an already
// lower battery leaves the running target alone.
void MurvaneManager::change_battery(int m_amount) {
    if (!dM) return;
    PlayerData& record = dM->myPlayerData;
    const int old_battery = record.battery;
    record.battery += m_amount;
    if (old_battery >= battery::cap && record.battery < battery::cap) {
        // The refill starts now, unless a pending target still lies ahead. Before the network clock
        // has ever answered its time is meaningless, so the device clock stands in until it does.
        const auto* clock = serverTime.get();
        // Offline alone is not enough: if the network clock answered earlier and was then lost,
        // its time is still used.
        const bool never_confirmed = clock_offline() && (!clock || clock->Now < make_date_time(2019, 1, 1));
        // Makes show_battery_offline restart the schedule at the first confirmed time, so a
        // changed device clock can't earn a refill.
        battery_schedule_unconfirmed = never_confirmed;
        const DateTime now =
            never_confirmed ? (clock ? clock->device_now() : ServerTime::system_local_now()) : clock_now();
        const DateTime target = DataManager::ConvertStrToDateTime(record.target_battery_charge_time, now);
        if (record.target_battery_charge_time.empty() || !(now < target)) {
            c_target_battery_charge_time = battery::next_target(now);
            record.target_battery_charge_time = format_date_time(c_target_battery_charge_time);
        }
    }
    refresh_battery(true);
}

// Redraws the amount in the top bar and on the charge screen. Pass true when the amount has
// changed, to play the animation, and false for a plain redraw such as the countdown's.
void MurvaneManager::refresh_battery(bool m_motion) {
    if (!dM) return;
    const int amount = dM->myPlayerData.battery;
    if (m_motion) play_anim(top_battery_text);
    set_text(top_battery_text, battery::amount_text(amount));
    if (auto* time_text = top_battery_time_text.get())
        time_text->game_object().set_active(amount < battery::cap);
    if (auto* panel = chargeBatteryPanel.get()) set_text(panel->amount_text, battery::amount_text(amount));
}

// Opens the charge screen and is also called after a charge or an undone one, to bring the counts
// and the price up to date.
void MurvaneManager::show_charge_battery_panel() {
    play_fx(&AudioClips::ui_click);
    auto* panel = chargeBatteryPanel.get();
    if (!panel || !dM) return;
    panel->game_object().set_active(true);
    const PlayerData& record = dM->myPlayerData;
    const auto& texts = dM->uILanguageData;
    set_text(panel->title_text, text_entry(texts.ui_obj, 45));
    set_text(panel->ads_btn_text, text_entry(texts.ui_obj, 46));
    set_text(panel->ruby_caption_text, text_entry(texts.ui_obj, 47));
    set_text(panel->vip_ads_btn_text, "+" + std::to_string(battery::ads_charge));
    set_text(panel->amount_text, battery::amount_text(record.battery));

    const bool vip = record.vip_flag;
    set_shown(panel->ads_row, !vip);
    set_shown(panel->vip_ads_row, vip);
    set_text(panel->ads_cnt_text, format_text(text_entry(texts.ui2_script, 48), {record.daily_recharge_cnt}));
    set_text(panel->vip_ads_cnt_text,
             format_text(text_entry(texts.ui2_script, 50), {record.daily_recharge_cnt}));
    // Dimming is only the look of a spent daily allowance; the refusal itself is in charge_ads.
    const float alpha = record.daily_recharge_cnt < battery::daily_ads_charges ? 1.0f : 0.5f;
    for (const auto* group : {&panel->ads_btn_group, &panel->vip_ads_btn_group})
        if (auto* g = group->get()) g->set_alpha(alpha);

    // The price depends on daily_recharge_cnt2, the count of ruby charges, which is separate from
    // the advertisement count. charge_ruby works it out the same way, so the price shown is the
    // price taken.
    const int base = dM->gameInform ? dM->gameInform->charge_battery30_price : 0;
    set_text(panel->ruby_price_text,
             "X " + std::to_string(battery::ruby_price(base, record.daily_recharge_cnt2)));
}

void MurvaneManager::hide_charge_battery_panel() {
    if (auto* panel = chargeBatteryPanel.get()) panel->game_object().set_active(false);
}

// Pays first, then charges, then saves it all at once; when the save fails the lambda puts the old
// values back.
void MurvaneManager::charge_ruby() {
    if (!dM) return;
    PlayerData& record = dM->myPlayerData;
    const int base = dM->gameInform ? dM->gameInform->charge_battery30_price : 0;
    // Taken before the count goes up, so this charge pays the price on display and the next one
    // the new price.
    const int price = battery::ruby_price(base, record.daily_recharge_cnt2);
    if (record.ruby < price) {
        show_alert(text_entry(dM->uILanguageData.ui_script, 3));
        return;
    }
    // What the charge changes, put back when the record on the device does not take it.
    const int ruby = record.ruby, battery = record.battery, charges = record.daily_recharge_cnt2;
    const std::string target_text = record.target_battery_charge_time;
    const DateTime target = c_target_battery_charge_time;
    const bool unconfirmed = battery_schedule_unconfirmed;
    change_ruby(-price);
    change_battery(battery::ruby_charge);
    ++dM->myPlayerData.daily_recharge_cnt2;
    // The old values are written straight into the record rather than through change_battery,
    // which could start a new refill schedule on the way back.
    const bool saved = save_or_undo([&] {
        PlayerData& now = dM->myPlayerData;
        now.ruby = ruby;
        now.battery = battery;
        now.daily_recharge_cnt2 = charges;
        now.target_battery_charge_time = target_text;
        c_target_battery_charge_time = target;
        battery_schedule_unconfirmed = unconfirmed;
        refresh_ruby(false);
        refresh_battery(false);
        show_charge_battery_panel();
    });
    // The undo has already redrawn the screen, and a charge that was taken back must not be
    // reported.
    if (!saved) return;
    report_event("energy_charge", "charge_type", "ruby");
    show_charge_battery_panel();
}

void MurvaneManager::charge_ads() {
    if (!dM) return;
    // Checked before the advertisement starts, so nobody watches one that can't pay out.
    if (dM->myPlayerData.daily_recharge_cnt < battery::daily_ads_charges) {
        if (auto* ads = applovinM.get()) ads->ShowRewardAd(ads_charge_placement);
    } else {
        show_alert(text_entry(dM->uILanguageData.ui2_script, 49));
    }
}

void MurvaneManager::charge_ads_complete() {
    if (!dM) return;
    // Checked again because the count may have changed while the advertisement ran. A count equal
    // to the limit is already refused.
    if (dM->myPlayerData.daily_recharge_cnt > battery::daily_ads_charges - 1) {
        show_alert(text_entry(dM->uILanguageData.ui2_script, 49));
        return;
    }
    // Raised before the save below, so the count and the battery are stored together.
    ++dM->myPlayerData.daily_recharge_cnt;
    change_battery(battery::ads_charge);
    // The advertisement has been watched: a charge that did not save is kept and saved again
    // later (the general notice says so), but not cheered.
    const bool held = dM->savePlayerData();
    // Redrawn even when the save failed, because the charge stays in the record in memory.
    show_charge_battery_panel();
    if (!held) return;
    // For VIP players the charge goes through without this event.
    if (!dM->myPlayerData.vip_flag) report_event("energy_charge", "charge_type", "ads");
    play_fx(&AudioClips::click_positive);
}

}  // namespace chipstorm
