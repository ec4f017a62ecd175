// The back key, looked at every frame: in the lobby it closes the topmost
// pop-up or asks to quit; in a run it steps back through the battle's screens.
#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "lobby/chipset_place_panel.hpp"
#include "lobby/lobby_battle_seam.hpp"
#include "lobby/murvane_battery_panel.hpp"
#include "lobby/murvane_manager.hpp"
#include "lobby/stat_panel.hpp"
#include "lobby/stat_result_panel.hpp"
#include "online/applovin_orlo_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {

void MurvaneManager::update() {
    const auto* input = scene().service<engine::Input>();
    if (input && input->back_down()) back_key_event();
    if (input) {
        chipset_keys(*input);
        stat_keys(*input);
    }
}

void MurvaneManager::back_key_event() {
    // An advertisement being watched keeps the key to itself (on a phone the advertising
    // service takes it): a revival advertisement must not give the run up underneath.
    if (const auto* ads = applovinM.get(); ads && is_shown(ads->house_ad_obj)) return;
    // The message pop-ups lie over every screen, the battle's too: a refusal ("not
    // enough rubies" over the revival offer) closes before the run is given up.
    if (is_shown(alertPanel)) {
        hide_alert();
        return;
    }
    if (is_shown(infoPanel)) {
        hide_info();
        return;
    }
    auto* play = pM.get();
    const bool in_run = play && play->play_flag;
    if (!in_run && !is_shown(playPanel)) {
        // The roulette is spinning; its result screen follows and takes the key.
        if (is_shown(stat_block_panel)) return;
        struct Closer {
            LobbyObj panel;
            void (MurvaneManager::*close)();
        };
        const auto* stats = statPanel.get();
        const Closer closers[] = {
            {dailyRewardPanel, &MurvaneManager::hide_daily_reward_panel},
            {gachaResultPanel, &MurvaneManager::hide_gacha_result_panel},
            {gachaPanel, &MurvaneManager::next_gacha},
            {chipsetPlacePanel.get() ? chipsetPlacePanel->game_object().handle() : LobbyObj{},
             &MurvaneManager::hide_chipset_place_panel},
            {chipsetInformPanel, &MurvaneManager::hide_chipset_inform_panel},
            {statResultPanel.get() ? statResultPanel->game_object().handle() : LobbyObj{},
             &MurvaneManager::hide_spec_up_result_panel},
            {dronePlacePanel.get() ? dronePlacePanel->game_object().handle() : LobbyObj{},
             &MurvaneManager::hide_drone_place_panel},
            {droneInformPanel, &MurvaneManager::hide_drone_inform_panel},
            {forgeResultPanel, &MurvaneManager::next_forge},
            {dorgeResultPanel, &MurvaneManager::next_dorge},
            {chargeBatteryPanel.get() ? chargeBatteryPanel->game_object().handle() : LobbyObj{},
             &MurvaneManager::hide_charge_battery_panel},
            {newChapterPanel, &MurvaneManager::hide_new_chapter},
            {newChipsetPanel, &MurvaneManager::hide_new_chipset},
            {newContentPanel, &MurvaneManager::hide_new_content},
            {stats ? stats->banner : LobbyObj{}, &MurvaneManager::hide_stat_inform},
            // Backing out of a question keeps things as they are: the run stays to be
            // resumed later, the device's record stays in use.
            {loadconfirmPanel, &MurvaneManager::loadConfirmNo},
            {server_load_confirm_panel, &MurvaneManager::device_data_active},
            {quit_panel, &MurvaneManager::hide_quit_panel},
        };
        for (const auto& closer : closers) {
            if (is_shown(closer.panel)) {
                (this->*closer.close)();
                return;
            }
        }
        show_quit_panel();
        return;
    }
    if (!play) return;

    const bool vip = dM && dM->myPlayerData.vip_flag;
    if (is_shown(playQuitPanel)) {
        play->hide_quit_confirm_panel();
    } else if (is_shown(revivePanel)) {
        if (vip) {
            battle_revive_event(*play);
        } else {
            battle_retire_event(*play);
        }
    } else if (!is_shown(gameoverPanel) && !is_shown(clearPanel)) {
        if (is_shown(chipsetInformPlayPanel)) {
            set_shown(chipsetInformPlayPanel, false);
        } else if (is_shown(droneInformPlayPanel)) {
            set_shown(droneInformPlayPanel, false);
        } else if (is_shown(artifactInformPanel)) {
            set_shown(artifactInformPanel, false);
        } else {
            battle_toggle_pause(*play, pausePanel.get());
        }
    } else if (!play->skip_motion) {
        // The result motion finishes at once.
        play->skip_motion = true;
    } else {
        battle_get_result_reward(*play, vip);
    }
}

}  // namespace chipstorm
