// The lobby's frame: returning to it, the bottom tabs, the top-bar currencies,
// the robot-look button and the sound settings.
#include <string>

#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "guidance/novice_quest.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_fx.hpp"
#include "presentation/sound_manager.hpp"
#include "shop/shop_manager.hpp"

namespace chipstorm {

namespace {

// std::to_string writes the minus sign but no plus, so only gains need one added: 50 gives "+50",
// -50 gives "-50" and 0 gives "0".
std::string change_label(std::int64_t m_amount) {
    return m_amount > 0 ? "+" + std::to_string(m_amount) : std::to_string(m_amount);
}

// Hides the label and shows it again, so its animation starts over.
void restart_label(const LobbyText& m_label, std::int64_t m_amount) {
    auto* text = m_label.get();
    if (!text) return;
    text->game_object().set_active(false);
    text->set_text(change_label(m_amount));
    text->game_object().set_active(true);
}

}  // namespace

// Looks at the parents too: an object switched on under a hidden parent counts as not shown, as
// does a handle whose object is gone.
bool is_shown(const LobbyObj& m_obj) {
    const auto* obj = m_obj.get();
    return obj && obj->active_in_hierarchy();
}

// Switches the object's own flag only. A handle without an object is passed over, so callers need
// not check first.
void set_shown(const LobbyObj& m_obj, bool m_on) {
    if (auto* obj = m_obj.get()) obj->set_active(m_on);
}

void MurvaneManager::set_text(const LobbyText& m_text, const std::string& m_value) {
    if (auto* text = m_text.get()) text->set_text(m_value);
}

void MurvaneManager::play_anim(const LobbyText& m_text) {
    auto* text = m_text.get();
    if (!text) return;
    if (auto* animator = text->game_object().get_component<engine::Animator>()) animator->set_trigger("play");
}

// Brings the lobby back to a known state and opens the first waiting reveal. m_in_state 2 clears
// the fail count and 1 adds a failure, and both then save; any other value, such as the 0 used at
// startup, leaves without saving.
void MurvaneManager::show_main_panel(int m_in_state) {
    auto& record = dM->myPlayerData;
    // Has to come before the chapter tab is opened below, so that the tab is drawn with the new
    // chapter already current.
    if (new_chapter >= 0) record.current_chapter = new_chapter;

    load_confirm_flag = false;
    if (auto* canvas = canvasTr.get()) {
        // Hides every screen under the canvas, so a panel meant to stay visible must be shown
        // after this call. KRVInitLoad does so with its load confirmation.
        for (std::size_t i = 0; i < canvas->child_count(); ++i) canvas->child(i).set_active(false);
    }
    // Alert, info and quit lie above every screen, outside canvasTr.
    set_shown(alertPanel, false);
    set_shown(infoPanel, false);
    set_shown(quit_panel, false);
    set_shown(playWorldObj, false);
    set_shown(mainPanel, true);
    set_shown(ui_bg_effect_obj, true);

    bot_btn_event(2);
    refresh_datachip(false);
    refresh_ruby(false);
    refresh_battery(false);
    check_reward_getable_alert();

    // Only one reveal opens here, in the order chapter, chipset, content. The hide methods of the
    // reveals open the ones after it.
    if (new_chapter >= 0) {
        show_new_chapter_panel();
    } else if (new_chipset >= 0) {
        show_new_chipset_drone(0);
    } else if (new_content >= 0) {
        show_new_content_panel();
    }

    if (m_in_state == 2) {
        record.fail_cnt = 0;
    } else if (m_in_state == 1) {
        // When add_fail_cnt returns true, the panel it calls for takes the place of the hint.
        // Otherwise the hint appears at a count of exactly 3, and not again at 4 or 5.
        if (dM->add_fail_cnt()) {
            show_gp_panel();
            refresh_chapter_banner();
        } else if (record.fail_cnt == 3) {
            set_shown(bernard_more_strong_panel, true);
        }
    } else {
        return;
    }
    dM->savePlayerData();
}

void MurvaneManager::hide_main_panel() {
    set_shown(mainPanel, false);
    set_shown(ui_bg_effect_obj, false);
}

// Tabs by number: 0 shop, 1 lab, 2 chapter, 3 chipsets, 4 drones, 5 settings. The loop switches
// the chosen page on and all others off, then the switch redraws that page. Every path also closes
// the stat details.
void MurvaneManager::bot_btn_event(int m_target) {
    for (int i = 0; i < static_cast<int>(bot_btn_imgs.size()); ++i) {
        const bool on = i == m_target;
        // Only the first five buttons carry a highlight (child 1).
        auto* button = bot_btn_imgs[static_cast<std::size_t>(i)].get();
        if (button && i < 5 && button->game_object().child_count() > 1)
            button->game_object().child(1).set_active(on);
        // The page list may be shorter than the button list, so it has its own bounds check.
        if (i < static_cast<int>(main_panel_trs.size()))
            set_shown(main_panel_trs[static_cast<std::size_t>(i)], on);
    }

    switch (m_target) {
        case 0:
            if (auto* shop = shopM.get()) shop->refresh_shop();
            break;
        case 1:
            lab_tab_event(0);
            hide_stat_inform();
            return;
        case 2:
            refresh_chapter_panel();
            break;
        case 3:
            refresh_chipset_panel();
            break;
        case 4:
            refresh_drone_panel();
            break;
        case 5:
            refresh_config_panel();
            // Opening the settings also saves the player data.
            save_data_server();
            break;
        default:
            hide_stat_inform();
            return;
    }
    play_click();
    hide_stat_inform();
}

// Takes gains and costs by sign, so -300 spends 300. It neither checks the balance nor saves;
// callers do that, as stat_upgrade_event does when it compares the price before paying.
void MurvaneManager::change_datachip(int m_amount) {
    if (m_amount > 0) {
        if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.datachip_get);
    }
    dM->myPlayerData.datachip += m_amount;
    restart_label(top_datachip_text_change, m_amount);
    refresh_datachip(true);
}

// m_motion is false when the number is merely redrawn and true after a change, so the animation
// plays only for real changes.
void MurvaneManager::refresh_datachip(bool m_motion) {
    if (m_motion) play_anim(top_datachip_text);
    set_text(top_datachip_text, format_n0(dM->myPlayerData.datachip));
}

// Unlike datachips, spending has a sound as well, and an amount of 0 counts as spending. The
// balance check and the save are again up to the caller.
void MurvaneManager::change_ruby(int m_amount) {
    if (auto* sound = SoundManager::Instance()) {
        sound->PlayFx(m_amount >= 1 ? sound->fx_clips.ruby_get : sound->fx_clips.ruby_use);
    }
    dM->myPlayerData.ruby += m_amount;
    restart_label(top_ruby_text_change, m_amount);
    refresh_ruby(true);
}

void MurvaneManager::refresh_ruby(bool m_motion) {
    if (m_motion) play_anim(top_ruby_text);
    set_text(top_ruby_text, format_n0(dM->myPlayerData.ruby));
}

// The record stores what is on while the sound calls take what is muted, hence the negations.
// Music has its own switch on top of the general one.
void MurvaneManager::refresh_sound_bgm() {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    const auto& record = dM->myPlayerData;
    sound->Mute(!record.soundOn);
    if (auto* music = sound->BGM.get()) music->set_mute(!record.musicOn);
}

void MurvaneManager::sound_play_anim(int m_target) {
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    if (m_target == 0) sound->PlayFx(sound->fx_clips.orbital_bomb_falling_01);
    if (m_target == 1) sound->PlayFx(sound->fx_clips.orbital_bomb_explosion);
}

void MurvaneManager::bernard_change() {
    auto& record = dM->myPlayerData;
    // Steps through the looks 0 to bernard_version, both included, then wraps: with version 2 the
    // order is 0, 1, 2, 0.
    record.current_skin = record.current_skin < record.bernard_version ? record.current_skin + 1 : 0;
    dM->savePlayerData();
    refresh_hardware();
}

void MurvaneManager::novice_first_guide_btn_event() {
    set_shown(novice_guide_panel, false);
    if (auto* novice = noviceQeust.get()) novice->novice_link();
    play_click();
}

}  // namespace chipstorm
