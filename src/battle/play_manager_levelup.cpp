// Level-up choices: the offer, rerolls, the choice and the chain of pending
// level-ups (the opening ones of a higher robot version end with the title).

#include <string>

#include "battle/battle_sprites.hpp"
#include "battle/levelup_select_panel.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_choice_rules.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "platform/base/log.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Offers placed chipsets to raise when a level is gained, and keeps offering while more levels are
// due. levelup_event pauses and opens the panel, and refresh_levelup_select_panel draws the
// choices and starts the delayed reroll button. A choice raises the chipset and closes through
// hideLevelupSelectPanel, which asks refreshEXP whether another level waits and then starts over.
// A paid reroll comes back in through levelup_event as well. reroll_wait_ numbers the offers, so a
// routine started for an older one can tell that it is out of date.
constexpr int kItemSlots = 5;

LevelupSelectPanel* levelup_view(const ObjHandle& m_panel) {
    return m_panel ? m_panel->get_component<LevelupSelectPanel>() : nullptr;
}

// The type is read from the first grade row. -1 stands for an unknown id or a chipset without
// grade data.
int chipset_type(const DataManager& m_dm, int m_id) {
    const auto& rows = m_dm.chipsetInformData.chipsets;
    if (m_id < 0 || m_id >= static_cast<int>(rows.size()) || rows[m_id].grade_data.empty()) return -1;
    return rows[m_id].grade_data.front().type;
}

}  // namespace

void PlayManager::levelup_event() {
    play_fx(&AudioClips::levelup);
    set_pause(true);
    if (_mainM) _mainM->show_play_panel(false);
    // Raised before the refresh, which lowers it again when there is nothing to offer.
    levelup_showing_ = true;
    fill_labels(levelupSelectPanel.get());
    if (auto* view = levelup_view(levelupSelectPanel)) view->open();  // from transparent, it fades in
    show_panel(levelupSelectPanel, true);
    refresh_levelup_select_panel();
}

// The offer and the event's random level-up share this list, so both leave out chipsets at the top
// level.
std::vector<int> PlayManager::get_placed_chipset_list() const {
    return placed_chipset_candidates(_dM->myPlayerData, _dM->myPlayerData.player1_data, MAX_CHIPSET_LEVEL);
}

void PlayManager::refresh_levelup_select_panel() {
    const PlayerData& rec = _dM->myPlayerData;
    const Player1* p1 = _player1.get();
    const int choices =
        levelup_choice_count(rec.vip_flag, p1 ? p1->extra_select_chipset : 0, engine::random());
    const std::vector<int> candidates = get_placed_chipset_list();
    auto* view = levelup_view(levelupSelectPanel);
    // Without a view the draw still runs, with the default number of slots, so an offer can exist
    // without its panel.
    const int slots = view ? static_cast<int>(view->levelup_select_item_trs.size()) : kItemSlots;
    if (candidates.empty()) {
        // Every placed chipset is at its top level: the experience stays banked and the run goes on.
        engine::log_message("levelup: no placed chipset below level 5, the offer closes");
        // Closes here instead of through hideLevelupSelectPanel: that one asks refreshEXP for a
        // further level and could open the same empty offer again without end.
        levelup_showing_ = false;
        show_panel(levelupSelectPanel, false);
        set_pause(false);
        if (_mainM) _mainM->show_play_panel(true);
        // The usual end of the chain is not reached on this path, so a waiting title has to be
        // shown here.
        if (title_will_show && _mainM) _mainM->show_title_play();
        title_will_show = false;
        return;
    }
    if (static_cast<int>(candidates.size()) < std::min(choices, slots))
        engine::log_message("levelup: " + std::to_string(candidates.size()) + " candidates for " +
                            std::to_string(choices) + " choices");
    const LevelupDraw draw = draw_levelup_choices(candidates, choices, slots, engine::random());
    levelup_select_index = draw.select_index;
    // levelup_select_event accepts targets below this count, so it has to match the items drawn
    // below.
    levelup_shown_cnt_ = draw.shown;

    const auto& texts = _dM->uILanguageData;
    const auto& levels = rec.player1_data.chipset_level;
    if (view) {
        view->hide_items();
        for (int i = 0; i < draw.shown; ++i) {
            const int id = levelup_select_index[i];
            const int level = levels[id];
            LevelupItemView item;
            item.frame = chipset_frame_sprite(rec.chipset_grade[id]);
            item.icon = chipset_icon_sprite(id);
            item.next_level = level + 1;
            item.title = levelup_title(text_entry(texts.chipset_name, id), item.next_level);
            // A chipset at level 0 shows next level 1 with its first text; one at level 2 shows
            // next level 3 with the second text.
            item.content = text_entry(level > 0 ? texts.chipset_content2 : texts.chipset_content, id);
            item.pip_empty = color_levelup_select_light.at(0);
            item.pip_owned = color_levelup_select_light.at(1);
            view->show_item(i, item);
        }
    }
    reroll_btn_shown_ = false;
    // Raised before the early return below, so a routine waiting for the previous offer ends even
    // when this one has no reroll.
    ++reroll_wait_;
    if (view) view->show_reroll(false, "");
    if (!reroll_offered(draw.shown, reroll_cnt)) return;
    if (view) view->show_reroll(false, reroll_cnt == 0 ? "X20" : "X40");
    start_routine(reroll_btn_active());
}

engine::Routine PlayManager::reroll_btn_active() {
    const int offer = reroll_wait_;
    // Waits in real time because the offer sets the time scale to 0, where a wait in game time
    // would not end.
    co_await engine::wait_real_seconds(2.0f);
    // If offer 3 is rerolled within the wait, reroll_wait_ is 4 when its routine wakes, and the
    // routine leaves the new offer's button alone.
    if (offer != reroll_wait_ || !levelup_showing_) co_return;
    reroll_btn_shown_ = true;
    if (auto* view = levelup_view(levelupSelectPanel))
        view->show_reroll(true, reroll_cnt == 0 ? "X20" : "X40");
}

bool PlayManager::reroll_button_shown() const {
    return levelup_showing_ && reroll_btn_shown_;
}

void PlayManager::reroll_event() {
    // Also holds back a key or click that comes before the button has appeared.
    if (!reroll_button_shown()) return;
    PlayerData& rec = _dM->myPlayerData;
    const int price = reroll_price(reroll_cnt);
    if (rec.ruby < price) {
        const std::string& msg = text_entry(_dM->uILanguageData.ui_script, 3);
        if (_mainM) {
            _mainM->show_alert(msg);
        } else {
            engine::log_message("reroll refused: " + msg);
        }
        // The offer stays open and unchanged, so the player can still choose from it.
        return;
    }
    // One of the two branches takes the price; running both would charge twice.
    if (_mainM) {
        _mainM->change_ruby(-price);
    } else {
        rec.ruby -= price;  // the standalone battle has no top bar to count it down
    }
    // Raised before the offer is drawn again, because the refresh reads it for the label: X20 at
    // 0, X40 after that.
    reroll_cnt += 1;
    levelup_event();
}

void PlayManager::levelup_select_event(int m_target) {
    if (!levelup_showing_ || m_target < 0 || m_target >= levelup_shown_cnt_) return;
    // Copied out now, because closing the panel may open the next offer and overwrite
    // levelup_select_index.
    const int id = levelup_select_index[m_target];
    Player1Data& snap = p1_data();
    if (id < 0 || id >= static_cast<int>(snap.chipset_level.size())) return;
    play_fx(&AudioClips::chipset_level_up);
    const int level = snap.chipset_level[id] += 1;
    Player1* p1 = _player1.get();
    if (p1) {
        p1->refreshWeapon();
        p1->refreshBuff();
    }
    // May already have opened the next offer when it returns; the steps below work from the saved
    // id and level.
    hideLevelupSelectPanel();
    if (p1) {
        p1->invincible_time += 1.2f;
        if (auto* mv = p1->_pMove.get()) mv->slow_timer = 0;
    }
    const auto& texts = _dM->uILanguageData;
    // With the level already raised, 1 takes entry 73, the levels between take 74 and the top
    // level takes 80.
    const int entry = level == 1 ? 73 : level < MAX_CHIPSET_LEVEL ? 74 : 80;
    const std::string banner =
        format_text(text_entry(texts.ui_script, entry), {text_entry(texts.chipset_name, id)});
    if (_mainM) _mainM->show_alert_play(banner);
    const int type = chipset_type(*_dM, id);
    // Applies to a turret's first level; later raises leave its timer running. The size check
    // keeps the write inside chipset_timer.
    if (level == 1 && p1 && type >= CHIPSET_TYPE::TURRET_RIFLE && type <= CHIPSET_TYPE::TURRET_HEALING &&
        id < static_cast<int>(p1->chipset_timer.size()))
        p1->chipset_timer[id] = 99;
}

void PlayManager::hideLevelupSelectPanel() {
    // Resumes first, since levelup_event pauses again when another level is due. In the other
    // order the new offer would run unpaused.
    set_pause(false);
    levelup_showing_ = false;
    reroll_btn_shown_ = false;
    show_panel(levelupSelectPanel, false);
    if (_mainM) _mainM->show_play_panel(true);
    if (refreshEXP()) {
        // A new level starts again at the first reroll price, while a reroll of the same offer
        // keeps its count.
        reroll_cnt = 0;
        levelup_event();
    } else if (title_will_show) {
        // Reached when no further level is due, so the title does not cover an offer.
        if (_mainM) _mainM->show_title_play();
        title_will_show = false;
    }
}

}  // namespace chipstorm
