// The half-second timer that drives the lobby's clocks, and what happens when
// the system pauses or resumes the app.
#include <chrono>
#include <string>

#include <date/date.h>

#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/lobby_battle_seam.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/server_time.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

namespace {

// A label counts as shown only when its handle still resolves and its object is active along with
// its parents, so a label on a closed page is skipped.
bool text_shown(const LobbyText& m_text) {
    const auto* text = m_text.get();
    return text && text->game_object().active_in_hierarchy();
}

}  // namespace

// Runs until the routine itself is stopped. The wait comes first, so the first refresh happens one
// update_period after the start, not at once.
engine::Routine MurvaneManager::UpdateCo() {
    while (true) {
        co_await engine::wait_seconds(update_period);
        update_daily_countdown();
        update_offer_countdown();
        update_battery_countdown();
        retry_unsaved_record();
    }
}

// The timer grows only while unsaved changes remain. Once the record is saved it falls back to
// zero, so a later failure waits a full unsaved_retry_period before its first retry.
void MurvaneManager::retry_unsaved_record() {
    if (!dM || !dM->unsaved_changes()) {
        unsaved_retry_timer = 0.0f;
        return;
    }
    unsaved_retry_timer += update_period;
    if (unsaved_retry_timer < unsaved_retry_period) return;
    // Cleared before the save, so if the save fails again the next try is a whole period away, not
    // half a second.
    unsaved_retry_timer = 0.0f;
    dM->savePlayerData();
}

// A missing clock counts as offline, so callers need no null check of their own.
bool MurvaneManager::clock_offline() const {
    const auto* clock = serverTime.get();
    return !clock || clock->offlineFlag;
}

DateTime MurvaneManager::clock_now() const {
    const auto* clock = serverTime.get();
    return clock ? clock->Now : earliest_date_time();
}

void MurvaneManager::update_daily_countdown() {
    if (!dM || !text_shown(daily_init_time_text)) return;
    const std::string& format = text_entry(dM->uILanguageData.ui_script, 15);
    // The placeholder goes through the same format as a real time, so the words around it stay on
    // screen.
    if (clock_offline()) {
        set_text(daily_init_time_text, format_text(format, {"??:??:??"}));
        return;
    }
    const DateTime now = clock_now();
    // Flooring drops the time of day and one day more gives the next midnight. At 21:58:30 there
    // are 7290 seconds left: 7290 / 3600 = 2, 121 % 60 = 1 and 7290 % 60 = 30, shown as 02:01:30.
    const DateTime midnight = date::floor<date::days>(now) + date::days{1};
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(midnight - now).count();
    const std::string time =
        two_digits(left / 3600) + ":" + two_digits(left / 60 % 60) + ":" + two_digits(left % 60);
    set_text(daily_init_time_text, format_text(format, {time}));
}

void MurvaneManager::update_offer_countdown() {
    if (!dM || !is_shown(gp_banner_obj) || gp_remain_time_texts.empty()) return;
    const DateTime now = clock_now();
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(gp_expire_time - now).count();
    // Minutes are not wrapped into hours: 3725 seconds left reads 62:05.
    const std::string time = two_digits(left / 60) + ":" + two_digits(left % 60);
    set_text(gp_remain_time_texts.front(), time);
    const std::string& prefix = text_entry(dM->uILanguageData.ui2_script, 61);
    // The first label takes the bare time; the others get the prefix and the yellow colour.
    for (std::size_t i = 1; i < gp_remain_time_texts.size(); ++i) {
        set_text(gp_remain_time_texts[i], prefix + "<color=yellow>" + time + "</color>");
    }
    if (now > gp_expire_time) {
        refresh_chapter_banner();
        if (is_shown(gp_panel)) hide_gp_panel();
    }
}

void MurvaneManager::on_application_pause(bool m_paused) {
    auto* play = pM.get();
    if (m_paused) {
        const bool in_run = play && play->_player1.alive();
        if (!in_run) {
            // Outside a run a pause sets up the push notification; in a run it opens the pause
            // panel, unless revive_ads_ing is set, when the pause changes nothing.
            setPushNotification();
        } else if (!revive_ads_ing) {
            battle_showPausePanel(*play, pausePanel.get());
        }
        return;
    }
    if (auto* clock = serverTime.get()) clock->GetNetworkTime();
    checkBatteryData();
}

}  // namespace chipstorm
