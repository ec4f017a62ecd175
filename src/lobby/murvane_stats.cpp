// The lab's stat roulette: the purchase check, the draw, the timed spin and
// the result. The page and the result panel draw themselves (stat_*_panel).
#include <string>

#include "battle/battle_analytics.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/stat_panel.hpp"
#include "lobby/stat_result_panel.hpp"
#include "lobby/stat_rules.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Fifteen steps of 0.07 s make the spin last about 1.05 s.
constexpr int spin_steps = 15;
constexpr float spin_wait = 0.07f;

}  // namespace

void MurvaneManager::lab_tab_event(int m_target) {
    // The lab's hardware page comes with the lab work; the stat page is all there is.
    (void)m_target;
    refresh_stat_panel();
}

void MurvaneManager::refresh_stat_panel() {
    if (auto* panel = statPanel.get(); panel && dM) panel->refresh(*dM);
}

// Asking for the stat whose details are already open closes them: 3 then 3 opens and closes, 3
// then 4 switches to 4.
void MurvaneManager::show_stat_inform(int m_target) {
    play_fx(&AudioClips::ui_click);
    if (m_target == before_stat_inform) {
        hide_stat_inform();
        return;
    }
    before_stat_inform = m_target;
    if (auto* panel = statPanel.get(); panel && dM) panel->show_inform(*dM, m_target);
}

void MurvaneManager::hide_stat_inform() {
    // -1 stands for no open details, so the next request opens them even for the same stat as
    // before.
    before_stat_inform = -1;
    if (auto* panel = statPanel.get()) panel->hide_inform();
}

// Checks the limits first and the price second, and spends nothing if either refuses. Reaching the
// allowance and having every stat at its maximum give the same message.
void MurvaneManager::stat_upgrade_event() {
    if (!dM) return;
    const int total = stat_rules::total(*dM);
    const bool room = stat_rules::any_below_max(dM->myPlayerData.stat_level, stat_rules::max_level(*dM));
    if (total >= stat_rules::allowance(*dM) || !room) {
        show_alert(text_entry(dM->uILanguageData.ui2_script, 67));
        return;
    }
    const int price = stat_rules::price(*dM);
    if (dM->myPlayerData.datachip < price) {
        show_alert(text_entry(dM->uILanguageData.ui_script, 2));
        return;
    }
    // The price is taken before the routine starts. If the save in stat_gacha_play does not hold,
    // the routine pays it back.
    change_datachip(-price);
    start_routine(stat_gacha_play());
    hide_stat_inform();
    check_reward_getable_alert();
}

int MurvaneManager::get_random_stat(int m_min, int m_max) {
    return stat_rules::get_random_stat(dM->myPlayerData.stat_level, m_min, m_max, engine::random());
}

int MurvaneManager::get_m_t_r_num() {
    return stat_rules::get_m_t_r_num(dM->myPlayerData.stat_level, stat_rules::max_level(*dM),
                                     engine::random());
}

// The stat is drawn, raised and saved before the first light moves. The spin only plays out a
// result that already stands, so leaving halfway does not change it.
engine::Routine MurvaneManager::stat_gacha_play() {
    // While this panel is up stat_keys ignores its keys, so no second purchase can start from the
    // keyboard during the spin. Each way out of the routine has to hide it again.
    set_shown(stat_block_panel, true);
    co_await engine::next_frame();

    auto& record = dM->myPlayerData;
    const int target = get_m_t_r_num();
    if (target < 0 || target >= static_cast<int>(record.stat_level.size())) {
        set_shown(stat_block_panel, false);
        co_return;
    }
    const int old_level = record.stat_level[static_cast<std::size_t>(target)];
    // Read before the level goes up, so that a price that depends on the levels is still the one
    // that was charged.
    const int paid = stat_rules::price(*dM);
    record.stat_level[static_cast<std::size_t>(target)] += 1;
    // The price was spent before the spin: a save that does not hold gives it back.
    if (!save_or_undo(
            [&] {
                // Level and price go back together, otherwise the player would keep a free level
                // or lose datachips for nothing.
                record.stat_level[static_cast<std::size_t>(target)] = old_level;
                change_datachip(paid);
            },
            true)) {
        set_shown(stat_block_panel, false);
        refresh_stat_panel();
        co_return;
    }
    // Sent only once the save has held, so an undone upgrade is not reported.
    send_event({"stat_upgrade", {{"stat_index", "stat_" + two_digits(target)}}});

    auto* panel = statPanel.get();
    // Five buttons for each opened group and five more to begin with: opened_stat_group 0 gives 5,
    // 2 gives 15.
    const int board = 5 * opened_stat_group + 5;
    int index = 0;
    for (int k = 0; k < spin_steps; ++k) {
        // The steps before the last are random show; the last one always lands on the stat that
        // was really raised.
        if (k == spin_steps - 1) {
            index = target;
        } else {
            const int before = index;
            index = engine::random().range(0, board);
            // A single second draw makes it less likely that the same button stays lit, but does
            // not rule it out.
            if (index == before) index = engine::random().range(0, board);
        }
        if (panel) panel->light_only(index, board);
        play_fx(&AudioClips::stat_rolling);
        co_await engine::wait_real_seconds(spin_wait);
    }

    // Without a panel or button the blinking does nothing, yet the waits and sounds still run and
    // the result follows as usual.
    StatButton* shown = panel ? panel->button(target) : nullptr;
    const auto blink = [&](bool m_on) {
        if (shown) shown->light(m_on);
    };
    // The stat stays dark for 0.14 s, lights for 0.2 s, goes dark for 0.2 s and lights for 0.36 s,
    // so the result appears 0.9 s after the spin ends.
    blink(false);
    co_await engine::wait_real_seconds(spin_wait);
    blink(false);
    co_await engine::wait_real_seconds(spin_wait);
    blink(true);
    play_fx(&AudioClips::stat_rolling);
    co_await engine::wait_real_seconds(0.2f);
    blink(false);
    play_fx(&AudioClips::stat_rolling);
    co_await engine::wait_real_seconds(0.2f);
    blink(true);
    play_fx(&AudioClips::stat_rolling);
    co_await engine::wait_real_seconds(0.36f);
    blink(false);

    show_stat_up_result_panel(target);
    set_shown(stat_block_panel, false);
    co_await engine::wait_real_seconds(0.86f);
}

void MurvaneManager::show_stat_up_result_panel(int m_target_stat_num) {
    auto& record = dM->myPlayerData;
    const int level = stat_rules::level(record.stat_level, m_target_stat_num);
    if (auto* result = statResultPanel.get()) {
        std::string icon;
        if (auto* panel = statPanel.get();
            panel && m_target_stat_num < static_cast<int>(panel->stat_icons.size()))
            icon = panel->stat_icons[static_cast<std::size_t>(m_target_stat_num)];
        // The level was raised before the spin, so level - 1 is the one the player had: after
        // going from 4 to 5 the panel is given 4. The icon stays empty if the stat page has none
        // for this stat.
        result->show(*dM, m_target_stat_num, level - 1, icon);
    }
    auto& counts = record.achieve_current_cnt;
    // A list too short to hold this counter is left alone, so nothing is written past its end.
    if (static_cast<int>(counts.size()) > ACHIEVE_ID::STAT_UPGRADE_CNT) {
        counts[ACHIEVE_ID::STAT_UPGRADE_CNT] += 1;
        // The level itself is already saved; only the counter would be lost.
        save_or_undo([&] { counts[ACHIEVE_ID::STAT_UPGRADE_CNT] -= 1; });
    }
    refresh_stat_panel();
    play_fx(&AudioClips::stat_choose);
}

// One key press does one thing: it closes an open result or else buys the next upgrade, so two
// presses are needed to go on. An open alert holds the purchase back, and nothing happens while
// the stat page is hidden or a spin runs.
void MurvaneManager::stat_keys(const engine::Input& m_input) {
    const auto* page = statPanel.get();
    if (!page || !page->game_object().active_in_hierarchy() || is_shown(stat_block_panel)) return;
    if (!m_input.key_down(engine::Key::enter) && !m_input.key_down(engine::Key::space)) return;
    const auto* result = statResultPanel.get();
    if (result && result->game_object().active_in_hierarchy())
        hide_spec_up_result_panel();
    else if (!is_shown(alertPanel))
        stat_upgrade_event();
}

void MurvaneManager::hide_spec_up_result_panel() {
    play_fx(&AudioClips::ui_click);
    if (auto* result = statResultPanel.get()) result->game_object().set_active(false);
}

}  // namespace chipstorm
