// The result screens' rhythm: parts appear one by one, counters run up a step
// per tick, and every wait is skipped once skip_motion is set (the back key, a
// tap on the shade), so the routine then finishes at once.

#include "battle/battle_end_panels.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_end_rules.hpp"
#include "data/text_format.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/handle_setters.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Seconds between count steps. motion_wait gives up at least one frame, so at 60 frames a second
// (about 0.017 s each) a counter moves one step a frame, not one each 0.01 s.
constexpr float kTick = 0.01f;

// Pads only 0 to 9: 7 gives "07", while 12 and -3 keep their own digits.
std::string two_digits(int m_value) {
    return m_value < 10 && m_value >= 0 ? "0" + std::to_string(m_value) : std::to_string(m_value);
}

}  // namespace

// Takes each frame's time off the remainder and tests skip_motion before every frame, so a skip
// set halfway ends the wait at the next resume. With the flag already set, or no time asked for,
// it finishes without giving up a frame.
engine::Routine PlayManager::motion_wait(float m_seconds) {
    for (float left = m_seconds; left > 0 && !skip_motion; left -= time().delta_time())
        co_await engine::next_frame();
}

engine::Routine PlayManager::motion_frame() {
    if (!skip_motion) co_await engine::end_of_frame();
}

// Shows 0, then each multiple of m_step below the total, then the total itself: 25 in steps of 10
// reads 0, 10, 20, 25. A total of 0 is shown at once. For a positive total m_step must be above 0,
// or the loop would end only on a skip.
engine::Routine PlayManager::count_up(PanelText m_text, int m_total, int m_step, bool m_amount) {
    const auto& format = text_entry(_dM->uILanguageData.ui_script, 48);
    const auto show = [&](int m_value) {
        set_text(m_text, m_amount ? format_text(format, {std::to_string(m_value)}) : two_digits(m_value));
    };
    auto* sm = SoundManager::Instance();
    auto* loop = sm ? sm->battle_score_loop.get() : nullptr;
    if (loop && !skip_motion) loop->play();
    for (int value = 0; value < m_total && !skip_motion; value += m_step) {
        show(value);
        co_await motion_wait(kTick);
    }
    // Outside the loop, so a skipped count or an uneven step still ends on the exact amount, and
    // the looping sound stops on either path.
    show(m_total);
    if (loop) loop->stop();
}

// The cast drops the fraction, so 87.9 is shown as 87.
std::string PlayManager::ranking_line() {
    return format_text(text_entry(_dM->uILanguageData.ui2_script, 66),
                       {std::to_string(static_cast<int>(_dM->win_others_per()))});
}

// The start every chapter result shares: the popup filled, the header, the chapter line.
engine::Routine PlayManager::open_result(ObjHandle m_panel, int m_c, float m_header_wait) {
    ResultPanel* panel = result_panel(m_panel);
    if (!panel) co_return;
    shown(m_panel);
    panel->reset(_dM->myPlayerData.vip_flag);
    // Chapters are counted from 0 in the data and from 1 on screen.
    set_text(panel->chapter_text,
             format_text(text_entry(_dM->uILanguageData.ui_script, 0), {std::to_string(m_c + 1)}));
    co_await motion_frame();
    co_await motion_frame();
    // Looked up again after each wait, because the panel may have been destroyed while the routine
    // was suspended.
    if ((panel = result_panel(m_panel))) shown(panel->header);
    co_await motion_wait(m_header_wait);
    if ((panel = result_panel(m_panel))) shown(panel->chapter_line);
    co_await motion_wait(0.5f);
}

// The end every result shares: the amounts count up, then the buttons.
engine::Routine PlayManager::count_payout(engine::Handle<ResultPanel> m_panel) {
    ResultPanel* panel = m_panel.get();
    if (!panel) co_return;
    shown(panel->datachip_line);
    shown(panel->ruby_line);
    co_await count_up(panel->datachip_text, got_datachip, datachip_count_step(got_datachip), true);
    co_await count_up(panel->ruby_text, got_ruby, ruby_count_step(got_ruby), true);
    co_await motion_frame();
    if ((panel = m_panel.get())) shown(panel->button_row);
    // Stays set once the buttons are up. A later motion would run through without waits unless the
    // flag is cleared before it starts.
    skip_motion = true;
}

// The defeat screen. A skip shortens the waits but leaves out no step, so the best wave is still
// recorded and the score still reported.
engine::Routine PlayManager::game_result_motion() {
    ResultPanel* panel = result_panel(gameover_result_panel);
    if (!panel) co_return;
    // Read before the first wait, so the best-wave test below is about the run that has just
    // ended.
    const bool epic = _dM->myPlayerData.epic_flag;
    const int c = current_chapter_i.chapter;
    co_await open_result(gameover_result_panel, c, 0.5f);
    const int waves = _eS ? _eS->current_wave : 0;
    co_await count_up(panel->wave_text, waves, 1, false);
    co_await motion_frame();
    // The mark appears for a new best wave in either mode, but the ranking line and the score
    // report belong to normal chapters only.
    if (improve_best_wave(_dM->myPlayerData, c, epic, waves)) {
        shown(panel->mark);
        co_await motion_wait(0.5f);
        if (!epic) {
            set_text(panel->ranking_text, ranking_line());
            shown(panel->ranking_line);
            co_await motion_wait(0.5f);
            report_score();
        }
    }
    co_await count_payout(panel->handle_as<ResultPanel>());
}

engine::Routine PlayManager::game_clear_result_motion() {
    ResultPanel* panel = result_panel(chapter_clear_panel);
    if (!panel) co_return;
    const bool epic = _dM->myPlayerData.epic_flag;
    const int c = current_chapter_i.chapter;
    // Applied before the panel opens, so the first-clear result doesn't depend on the motion being
    // watched to its end. A new_chapter of 0 or more decides below whether ranking, mark and score
    // report follow.
    const FirstClearReveals reveals = apply_first_clear(*_dM, c, epic);
    if (_mainM) {
        if (reveals.new_chapter >= 0) _mainM->refreshNoviceQeust();
        _mainM->queue_reveals(reveals);
    }
    co_await open_result(chapter_clear_panel, c, 0.7f);
    // A won run counts up to the chapter's full number of waves; the defeat screen takes the
    // spawner's current wave instead.
    co_await count_up(panel->wave_text, static_cast<int>(current_chapter_i.waves.size()), 1, false);
    co_await motion_frame();
    if (reveals.new_chapter >= 0) {
        co_await motion_wait(0.1f);
        set_text(panel->ranking_text, ranking_line());
        shown(panel->ranking_line);
        co_await motion_wait(0.5f);
        shown(panel->mark);
        co_await motion_wait(0.5f);
        report_score();
    }
    co_await count_payout(panel->handle_as<ResultPanel>());
}

namespace {

// An index outside the icon list leaves the image as it is.
void show_bc_icon(ResultPanel& m_panel, const std::vector<std::string>& m_icons, int m_bc) {
    if (auto* img = m_panel.mark_image.get(); img && m_bc >= 0 && m_bc < static_cast<int>(m_icons.size()))
        img->set_sprite(m_icons[static_cast<std::size_t>(m_bc)]);
}

}  // namespace

// Has no chapter line, wave count or ranking, so it does its own opening instead of calling
// open_result and joins the shared ending at count_payout.
engine::Routine PlayManager::game_result_motion_bc() {
    ResultPanel* panel = result_panel(gameover_result_panel_bc);
    if (!panel) co_return;
    shown(gameover_result_panel_bc);
    panel->reset(_dM->myPlayerData.vip_flag);
    show_bc_icon(*panel, sp_bc_icon, _mainM ? _mainM->current_bc_index() : 0);
    co_await motion_frame();
    co_await motion_frame();
    shown(panel->mark);
    co_await motion_wait(0.5f);
    shown(panel->header);
    co_await motion_wait(0.5f);
    co_await motion_frame();
    co_await count_payout(panel->handle_as<ResultPanel>());
}

engine::Routine PlayManager::game_clear_result_motion_bc() {
    ResultPanel* panel = result_panel(chapter_clear_panel_bc);
    if (!panel) co_return;
    shown(chapter_clear_panel_bc);
    panel->reset(_dM->myPlayerData.vip_flag);
    show_bc_icon(*panel, sp_bc_icon, _mainM ? _mainM->current_bc_index() : 0);
    // Filled in while its line is still waiting to be shown, so the time is already there when the
    // line appears.
    set_text(panel->time_text, convert_sec_record(bc_elapsed_time));
    co_await motion_frame();
    co_await motion_frame();
    shown(panel->mark);
    co_await motion_wait(0.7f);
    shown(panel->header);
    co_await motion_wait(0.5f);
    shown(panel->time_line);
    co_await motion_frame();
    co_await count_payout(panel->handle_as<ResultPanel>());
}

}  // namespace chipstorm
