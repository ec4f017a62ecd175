// From scene creation until the lobby (or the intro) is on screen.
#include <memory>

#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "data/text_format.hpp"
#include "lobby/lobby_battle_seam.hpp"
#include "lobby/murvane_manager.hpp"
#include "online/firebase_orlo_manager.hpp"
#include "online/realtime_database.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/launch_clock.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

MurvaneManager::BattleSeam::BattleSeam() = default;
MurvaneManager::BattleSeam::BattleSeam(const BattleSeam&) {}
MurvaneManager::BattleSeam::~BattleSeam() = default;

BattleLobby& MurvaneManager::battle_lobby() {
    if (!battle_seam_.lobby) battle_seam_.lobby = std::make_unique<LobbyBattleSeam>(*this);
    return *battle_seam_.lobby;
}

void MurvaneManager::awake() {
    dM = scene().service<DataManager>();
    if (!dM) engine::log_error("MurvaneManager: the scene has no DataManager");
    time().set_target_frame_rate(60);
    if (auto* play = pM.get()) {
        play->_mainM = &battle_lobby();
        play->_dM = dM;
    }
    wire_data_hooks();
    start_routine(UpdateCo());
    set_shown(loading_panel, true);
}

void MurvaneManager::start() {
    if (!dM) return;
    dM->LoadStaticData();
    fill_list_labels();
    dM->loadPlayerData();
    if (auto* firebase = firebaseM.get()) firebase->InitFireBaseAuth();
    init_battery();
    init_battle_entry();
    auto& record = dM->myPlayerData;
    if (record.current_skin == -1) record.current_skin = record.bernard_version;
    set_shown(black_panel, true);
    start_routine(KRVInit(0.5f));
}

void MurvaneManager::tell_store_health() {
    // Once per start: the save file was unreadable and kept aside, or nothing can be saved at all.
    const auto health = dM->store_health;
    if (health == engine::StoreHealth::ok) return;
    const int entry =
        health == engine::StoreHealth::kept_aside ? store_kept_aside_text : store_not_saving_text;
    show_alert(text_entry(dM->uILanguageData.ui_script, entry));
}

engine::Routine MurvaneManager::KRVInit(float m_delay) {
    co_await engine::wait_seconds(m_delay);
    auto* firebase = firebaseM.get();
    if (dM->myPlayerData.tut_state != 0) {
        KRVInitLoad();
    } else if (!firebase || !firebase->signed_in()) {
        KRVInitIntro();
    } else if (auto* db = realtimeDB.get()) {
        // A reinstall on a signed-in account: the server copy, if any, is taken without asking.
        db->LoadServerData(firebase->user_id());
        while (realtimeDB && realtimeDB->loading_server_data_flag) {
            co_await engine::wait_seconds(server_poll_period);
        }
        if (is_shown(server_load_confirm_panel)) {
            server_data_active();
            KRVInitLoad();
        } else {
            KRVInitIntro();
        }
    } else {
        KRVInitIntro();
    }

    checkBatteryData();
    shader_melting_id = "_FullDistortionFade";
    shaer_drone_extract_id = "_FullGlowDissolveFade";
    shader_add_color_fade_id = "_AddColorFade";
    refresh_sound_bgm();
    set_shown(loading_panel, false);
    set_shown(black_panel, false);
    engine::report_ready();  // the covers are off: the player can act from this frame
    refresh_pad();
    apply_accessibility();
    dM->apply_startup_repairs();
    tell_store_health();  // after the lobby is up, which closes every pop-up
}

void MurvaneManager::KRVInitLoad() {
    if (auto* sound = SoundManager::Instance()) sound->PlayMainBGM();
    auto& record = dM->myPlayerData;
    const auto& snapshot = record.player1_data;
    const auto* chapters = record.epic_flag ? &dM->epicInformData : &dM->chapterInformData;
    if (snapshot.current_wave > 0 && !snapshot.die_flag &&
        (!*chapters || snapshot.current_chapter < 0 ||
         snapshot.current_chapter >= static_cast<int>((*chapters)->chapters.size())))
        dM->set_snapshot_aside("names chapter " + std::to_string(snapshot.current_chapter) +
                               ", which the tables lack");
    if (snapshot.current_wave <= 0 || snapshot.die_flag) {
        record.current_chapter = dM->get_latest_opened_chapter();
        record.current_epic = dM->get_latest_opened_epic();
        show_main_panel(0);
    } else {
        show_main_panel(0);
        set_shown(loadconfirmPanel, true);
    }
}

void MurvaneManager::KRVInitIntro() {
    if (auto* sound = SoundManager::Instance()) sound->PlayMainBGM(0);
    engine::log_message("analytics: intro_start");
    dM->create_gacha_num();
    // Until the intro and the tutorial exist the first start ends as a finished
    // tutorial would; saved, so a relaunch takes the returning player's path.
    dM->myPlayerData.tut_state = 1;
    dM->savePlayerData();
    show_main_panel(0);
}

}  // namespace chipstorm
