// The end of a run: when it is won, death and the one revival, the payout and
// the way back to the lobby. The result screens' rhythm is play_manager_results.cpp.

#include "battle/battle_analytics.hpp"
#include "battle/battle_end_panels.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_end_rules.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "presentation/handle_setters.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Takes a pointer to a SoundManager member, so one helper serves every source. With no sound
// manager, or an empty handle in that member, the call does nothing.
void stop_source(engine::Handle<engine::AudioSource> SoundManager::*m_source) {
    auto* sm = SoundManager::Instance();
    if (auto* src = sm ? (sm->*m_source).get() : nullptr) src->stop();
}

// Asks for activity in the hierarchy, so a panel that is itself active under a hidden parent
// counts as not shown. An empty handle also gives false.
bool is_shown(const ObjHandle& m_obj) {
    const auto* obj = m_obj.get();
    return obj && obj->active_in_hierarchy();
}

}  // namespace

RevivePanel* PlayManager::revive_panel() const {
    auto* obj = gameover_revive_panel.get();
    return obj ? obj->get_component<RevivePanel>() : nullptr;
}

// Null when the panel object is missing or carries no ResultPanel, so callers must test the
// result.
ResultPanel* PlayManager::result_panel(const ObjHandle& m_panel) const {
    auto* obj = m_panel.get();
    return obj ? obj->get_component<ResultPanel>() : nullptr;
}

// Hands this manager to the revive, result and quit panels that exist; missing ones are skipped.
void PlayManager::bind_end_panels() {
    if (auto* revive = revive_panel()) revive->bind(*this);
    std::vector<ResultPanel*> bound;
    for (const ObjHandle* panel :
         {&gameover_result_panel, &chapter_clear_panel, &gameover_result_panel_bc, &chapter_clear_panel_bc}) {
        auto* result = result_panel(*panel);
        // Several of the four handles may lead to the same ResultPanel, and the bound list keeps
        // such a panel from being bound twice.
        if (!result || std::find(bound.begin(), bound.end(), result) != bound.end()) continue;
        result->bind(*this);
        bound.push_back(result);
    }
    auto* quit = quit_confirm_panel.get();
    if (auto* confirm = quit ? quit->get_component<QuitConfirmPanel>() : nullptr) confirm->bind(*this);
}

bool PlayManager::revive_panel_shown() const {
    return is_shown(gameover_revive_panel);
}

bool PlayManager::result_panel_shown() const {
    return is_shown(gameover_result_panel) || is_shown(chapter_clear_panel) ||
           is_shown(gameover_result_panel_bc) || is_shown(chapter_clear_panel_bc);
}

void PlayManager::kill_remaining_monsters() {
    // The handles in the copy can go empty while the loop runs, hence the null test on each one.
    // Monsters already marked as dying are left alone.
    if (!_eS) return;
    // clear_monster takes a monster out of the list, so walk a copy from the back.
    const auto left = _eS->spawned_enemy;
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        if (EnemyMonster* m = it->get(); m && !m->die_flag) m->clear_monster();
}

void PlayManager::stop_beam_and_laser() {
    // Returns early without a robot, so on the way out this has to run before leave_battle removes
    // it.
    if (!_player1) return;
    stop_source(&SoundManager::au_laser);
}

// ---- Win conditions

void PlayManager::boss_die() {
    PlayerData& rec = _dM->myPlayerData;
    // In an epic run the boss's death does not end the run; epic_clear does. A boss challenge goes
    // on from here even with epic_flag set.
    if (rec.epic_flag && !boss_chalenge_flag) return;
    clear_flag = true;
    play_flag = false;
    kill_remaining_monsters();
    const int c = current_chapter_i.chapter;
    // Stores the chapter's full wave count as its progress, so a chapter of 20 waves records 20.
    // An index outside the list is ignored.
    if (c >= 0 && c < static_cast<int>(rec.chapter_opened.size()))
        rec.chapter_opened[static_cast<std::size_t>(c)] = static_cast<int>(current_chapter_i.waves.size());
    // Chapters count from 0 and this counter from 1, and it only rises: clearing chapter 2 makes
    // it 3, and replaying chapter 0 afterwards leaves it at 3.
    int& cleared = rec.achieve_current_cnt[ACHIEVE_ID::CLEAR_CHAPTER_CNT];
    if (cleared < c + 1) cleared = c + 1;
    _dM->savePlayerData();
    if (_player1) {
        stop_beam_and_laser();
        _player1->start_routine(_player1->next_dialog_play(false));
    }
    // Dropping a result call still waiting keeps a single one pending, so the clear screen is not
    // started twice. The delay leaves 4.5 seconds before it opens.
    cancel_invoke(result_call_);
    result_call_ = invoke([this] { show_gameclear_result(); }, 4.5f);
}

// Ends an epic run much as boss_die ends a normal one, but records progress in epic_opened, saves
// through the lobby and waits 3 seconds.
void PlayManager::epic_clear() {
    PlayerData& rec = _dM->myPlayerData;
    clear_flag = true;
    play_flag = false;
    kill_remaining_monsters();
    const int c = current_chapter_i.chapter;
    if (c >= 0 && c < static_cast<int>(rec.epic_opened.size()))
        rec.epic_opened[static_cast<std::size_t>(c)] = static_cast<int>(current_chapter_i.waves.size());
    if (_mainM) _mainM->save_data_server();
    stop_beam_and_laser();
    cancel_invoke(result_call_);
    result_call_ = invoke([this] { show_gameclear_result(); }, 3.0f);
}

void PlayManager::bc_clear() {
    play_flag = false;
    clear_flag = true;
    stop_beam_and_laser();
    if (_mainM) _mainM->save_data_server();
    cancel_invoke(result_call_);
    result_call_ = invoke([this] { show_gameclear_result(); }, 1.5f);
}

// ---- Death and revival

void PlayManager::gameover_event() {
    play_flag = false;
    Player1Data& snap = p1_data();
    // The death is saved before any panel opens, so the stored snapshot already has it while the
    // player decides.
    snap.die_flag = true;
    _dM->savePlayerData();
    // revive_flag is set by revive_event, so a second death in the same run skips the offer and
    // goes straight to the result.
    if (snap.revive_flag) {
        show_gameover_result();
        return;
    }
    play_fx(&AudioClips::rebirth_popup);
    shown(gameover_revive_panel, true);
    if (auto* revive = revive_panel()) revive->show_buttons(_dM->myPlayerData.vip_flag);
}

void PlayManager::revive_btn_ads() {
    revive_type = 1;
    if (_mainM) _mainM->ShowRewardAd(3);
}

void PlayManager::revive_btn_ruby() {
    PlayerData& rec = _dM->myPlayerData;
    // Holding exactly the price is enough; only a smaller balance is turned away with the alert.
    if (rec.ruby < revive_ruby_price) {
        if (_mainM) _mainM->show_alert(text_entry(_dM->uILanguageData.ui_script, 3));
        return;
    }
    rec.ruby -= revive_ruby_price;
    revive_type = 0;
    revive_event();
}

void PlayManager::revive_event() {
    // An advertisement that completes after the offer was answered must not revive twice.
    if (!revive_panel_shown()) return;
    // For a VIP this replaces the type set by the ad or ruby button.
    if (_dM->myPlayerData.vip_flag) revive_type = 2;
    hide_gameover_revive();
    Player1Data& snap = p1_data();
    // Both flags change before the save and before initPlay reloads the run: the robot is no
    // longer dead, and the one revival is now used up.
    snap.die_flag = false;
    snap.revive_flag = true;
    _dM->savePlayerData();
    initPlay(true, true, boss_chalenge_flag);
    play_flag = true;
}

void PlayManager::retire_event() {
    hide_gameover_revive();
    show_gameover_result();
}

void PlayManager::hide_gameover_revive() {
    shown(gameover_revive_panel, false);
}

// ---- Results

void PlayManager::show_gameover_result() {
    // The amounts are kept in got_datachip and got_ruby because pay_result reads them later, when
    // the player collects. They must be set before the result routine starts.
    const RunPayout pay = run_payout(p1_data(), boss_chalenge_flag, false);
    got_datachip = pay.datachip;
    got_ruby = pay.ruby;
    play_fx(&AudioClips::game_over);
    skip_motion = false;
    if (boss_chalenge_flag) {
        start_routine(game_result_motion_bc());
    } else {
        start_routine(game_result_motion());
        send_event(chapter_end_event(_dM->myPlayerData.epic_flag, current_chapter_i.chapter, false));
    }
}

void PlayManager::show_gameclear_result() {
    const RunPayout pay = run_payout(p1_data(), boss_chalenge_flag, true);
    got_datachip = pay.datachip;
    got_ruby = pay.ruby;
    play_fx(&AudioClips::stage_clear);
    skip_motion = false;
    if (boss_chalenge_flag) {
        PlayerData& rec = _dM->myPlayerData;
        const int season = _mainM ? _mainM->current_season_index() : 0;
        const int bc = _mainM ? _mainM->current_bc_index() : 0;
        // Both indices come from the lobby, or are 0 without one, and each is checked against its
        // list before the elapsed time is written.
        if (season >= 0 && season < static_cast<int>(rec.seasonList.size())) {
            auto& times = rec.seasonList[static_cast<std::size_t>(season)].clear_sec;
            if (bc >= 0 && bc < static_cast<int>(times.size()))
                times[static_cast<std::size_t>(bc)] = bc_elapsed_time;
        }
        start_routine(game_clear_result_motion_bc());
    } else {
        start_routine(game_clear_result_motion());
        send_event(chapter_end_event(_dM->myPlayerData.epic_flag, current_chapter_i.chapter, true));
    }
}

void PlayManager::report_score() {
    const std::string user = _mainM ? _mainM->signed_in_user() : std::string();
    // A non-empty user can only come from a lobby, so _mainM needs no further null test below.
    if (user.empty()) return;
    if (!_dM->score_class) _dM->score_class = ScoreClass{};
    _dM->score_class->score = _dM->get_my_score();
    _mainM->ReportScore(user, _dM->GetScoreDataString());
}

// ---- The payout

void PlayManager::pay_result(int m_times) {
    // Once per result: a late advertisement reward finds the screen already closed.
    if (!result_panel_shown()) return;
    const int datachip = got_datachip * m_times;
    const int ruby = got_ruby * m_times;
    // The currencies are credited before the screen is hidden, because hiding it leads to
    // leave_to_lobby, whose server save then follows the payment.
    if (_mainM) {
        _mainM->change_datachip(datachip);
        _mainM->change_ruby(ruby);
    }
    send_event(earn_currency_event("ruby", ruby));
    send_event(earn_currency_event("datachip", datachip));
    // The visible panel, not clear_flag, decides which way out is taken.
    if (is_shown(boss_chalenge_flag ? gameover_result_panel_bc : gameover_result_panel)) {
        hide_gameover_result();
    } else {
        hide_gameclear_result();
    }
}

void PlayManager::get_result_reward() {
    pay_result(1);
}

void PlayManager::get_result_reward2x_ads() {
    if (_mainM) _mainM->ShowRewardAd(2);
}

void PlayManager::get_result_reward2x() {
    pay_result(3);
}

// ---- Leaving the battle

void PlayManager::leave_to_lobby(const ObjHandle& m_panel, int m_in_state) {
    shown(m_panel, false);
    // A clear screen still waiting on its delay would otherwise open over the lobby.
    cancel_invoke(result_call_);
    stop_source(&SoundManager::battle_score_loop);
    stop_beam_and_laser();
    // The field and robot are cleared before the server save, so the save follows the end of the
    // run.
    leave_battle();
    if (_mainM) _mainM->save_data_server();
    set_pause(false);
    if (_mainM) {
        shown(_mainM->playWorldObj(), false);
        _mainM->show_main_panel(m_in_state);
    }
    if (auto* sm = SoundManager::Instance()) sm->PlayMainBGM();
}

void PlayManager::hide_gameover_result() {
    leave_to_lobby(boss_chalenge_flag ? gameover_result_panel_bc : gameover_result_panel, 1);
}

void PlayManager::hide_gameclear_result() {
    // Read before leaving, so the choice made afterwards does not depend on what leaving does to
    // the flag. The boss challenge screen is opened last, after the main panel.
    const bool bc = boss_chalenge_flag;
    leave_to_lobby(bc ? chapter_clear_panel_bc : chapter_clear_panel, 2);
    if (bc && _mainM) _mainM->show_boss_chalenge();
}

void PlayManager::show_quit_confirm_panel() {
    shown(quit_confirm_panel, true);
}

void PlayManager::hide_quit_confirm_panel() {
    shown(quit_confirm_panel, false);
}

// Nothing is paid and the emptied snapshot cannot be resumed.
void PlayManager::quit_confirm_yes() {
    leave_to_lobby(quit_confirm_panel, 0);
}

}  // namespace chipstorm
