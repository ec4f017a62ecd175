#pragma once
// The lobby manager and root of the one scene: start-up, the lobby's frame
// (tabs, top bar, pop-ups, back key, half-second timer) and the references to
// every other manager. One class, its operations split into files by concern:
//   murvane_startup.cpp   creation, start, KRVInit and its two paths
//   murvane_shell.cpp     main panel, tabs, currencies, robot look, sounds
//   murvane_popups.cpp    alert, info, in-battle banners, quit screen
//   murvane_back_key.cpp  the back key, every frame
//   murvane_update.cpp    UpdateCo, pause and resume
//   murvane_battery.cpp   the battery (its own block below)
//   murvane_shop.cpp      the shop's services, buttons and gacha screens
//   murvane_chapters.cpp  the home tab: chapters, the play button, the resume question
//   murvane_reveals.cpp   the reveal chain after a first clear
//   murvane_config.cpp    the settings tab and the comfort options
//   murvane_chipsets.cpp  the chipset tab (its own block below)
//   murvane_drones.cpp    the drone tab (its own block below)
//   murvane_stats.cpp     the lab's stat roulette (its own block below)
//   murvane_pending.cpp   entry points of screens not built yet

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/date_time.hpp"
#include "data/saved_chipset.hpp"
#include "data/saved_drones.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace engine {
class Button;
class Input;
class Device;
class GameObject;
class Joystick;
class Text;
}  // namespace engine

namespace chipstorm {

namespace chipset_rules {
enum class Refusal;
}

class ApplovinOrloManager;
class AccessibilitySettings;
class ChargeBatteryPanel;
class ConfigPanel;
class ChipsetDetailPanel;
class ChipsetIconGroup;
class ChipsetPanel;
class ChipsetPlacePanel;
class DronePanel;
struct PlayerData;
class StatPanel;
class StatResultPanel;
class DataManager;
class EpicQuest;
class FirebaseOrloManager;
class NoviceQuest;
class PlayManager;
class RealtimeDatabase;
class ServerTime;
class ShopManager;
class TutorialManager;
class BattleLobby;
class HomePage;
class RevealPanel;

using LobbyObj = engine::Handle<engine::GameObject>;
using LobbyText = engine::Handle<engine::Text>;

class MurvaneManager : public engine::ComponentOf<MurvaneManager> {
public:
    static constexpr int store_kept_aside_text = 111;  // ui_script entries told at start-up
    static constexpr int store_not_saving_text = 112;
    static constexpr int record_not_saved_text = 113;  // a save failed; kept in memory and retried
    static constexpr float unsaved_retry_period = 10.0f;
    static constexpr int tab_count = 6;
    static constexpr float update_period = 0.5f;
    static constexpr float server_poll_period = 0.1f;

    // Managers. dM is the scene's DataManager service, found at awake.
    DataManager* dM = nullptr;
    engine::Handle<PlayManager> pM;
    engine::Handle<ShopManager> shopM;
    engine::Handle<ServerTime> serverTime;
    engine::Handle<NoviceQuest> noviceQeust;
    engine::Handle<EpicQuest> epicQeust;
    engine::Handle<TutorialManager> tutM;
    engine::Handle<ApplovinOrloManager> applovinM;
    engine::Handle<FirebaseOrloManager> firebaseM;
    engine::Handle<RealtimeDatabase> realtimeDB;
    engine::Handle<engine::Joystick> joystick;

    // Screens.
    LobbyObj canvasTr;
    LobbyObj mainPanel;
    LobbyObj ui_bg_effect_obj;
    LobbyObj playPanel;
    LobbyObj playWorldObj;
    LobbyObj loading_panel;
    LobbyObj black_panel;
    LobbyObj loading_cloud_panel;
    LobbyObj alertPanel;
    LobbyObj infoPanel;
    LobbyObj alert_inplay_Panel;
    LobbyObj title_inplay_Panel;
    static constexpr float title_banner_seconds = 2.5f;  // game time the chapter banner stays
    static constexpr float alert_banner_seconds = 2.0f;  // and the in-battle alert
    LobbyObj quit_panel;
    LobbyObj loadconfirmPanel;
    std::vector<LobbyObj> main_panel_trs;
    std::vector<engine::Handle<engine::Button>> bot_btn_imgs;

    // Top bar.
    LobbyText top_datachip_text;
    LobbyText top_ruby_text;
    LobbyText top_battery_text;
    LobbyText top_datachip_text_change;
    LobbyText top_ruby_text_change;
    LobbyText top_battery_time_text;
    LobbyText daily_init_time_text;
    std::vector<LobbyText> gp_remain_time_texts;

    // Screens of later work that the back key and the return to the lobby look at;
    // empty placeholders in the scene until those screens exist.
    LobbyObj dailyRewardPanel;
    LobbyObj gachaResultPanel;
    LobbyObj gachaPanel;
    LobbyObj chipsetInformPanel;
    LobbyObj droneInformPanel;
    LobbyObj forgeResultPanel;
    LobbyObj dorgeResultPanel;
    LobbyObj newChapterPanel;
    LobbyObj newChipsetPanel;
    LobbyObj newContentPanel;
    LobbyObj gp_panel;
    LobbyObj gp_banner_obj;
    LobbyObj bernard_more_strong_panel;
    LobbyObj novice_guide_panel;
    LobbyObj server_load_confirm_panel;
    // In a run.
    LobbyObj pausePanel;
    LobbyObj playQuitPanel;
    LobbyObj revivePanel;
    LobbyObj gameoverPanel;
    LobbyObj clearPanel;
    LobbyObj artifactInformPanel;
    LobbyObj chipsetInformPlayPanel;
    LobbyObj droneInformPlayPanel;

    // In-battle banners: alert text, title and subtitle.
    LobbyText alert_inplay_text;
    LobbyText title_inplay_text;
    LobbyText subtitle_inplay_text;
    LobbyText info_title_text;
    LobbyText info_content_text;

    DateTime gp_expire_time = earliest_date_time();
    int new_chapter = -1;
    int new_chipset = -1;
    int new_drone = -1;
    int new_content = -1;
    int new_epic = -1;
    // The boss-challenge difficulty being played: 0 hard, 1 nightmare, 2 hell.
    int current_bc_index = 0;
    int opened_stat_group = 1;
    int before_stat_inform = -1;
    bool load_confirm_flag = false;
    // The extraction selections of the chipset and drone tabs.
    bool forge_flag = false;
    std::vector<int> placed_forge_chipsets;
    bool dorge_flag = false;
    std::vector<int> placed_dorge_drones;
    bool revive_ads_ing = false;
    bool inLogining = false;
    // Material property names; the engine addresses properties by name.
    std::string shader_melting_id;
    std::string shaer_drone_extract_id;
    std::string shader_add_color_fade_id;

    // ---- Start-up (murvane_startup.cpp)
    void awake() override;
    void start() override;
    engine::Routine KRVInit(float m_delay);
    void KRVInitLoad();
    void KRVInitIntro();

    // ---- Shell (murvane_shell.cpp)
    void show_main_panel(int m_in_state);
    void hide_main_panel();
    void bot_btn_event(int m_target);
    void change_datachip(int m_amount);
    void refresh_datachip(bool m_motion);
    void change_ruby(int m_amount);
    void refresh_ruby(bool m_motion);
    void refresh_sound_bgm();
    void sound_play_anim(int m_target);
    void bernard_change();
    void novice_first_guide_btn_event();

    // ---- Pop-ups (murvane_popups.cpp)
    void show_alert(const std::string& m_msg);
    void show_info(const std::string& m_title, const std::string& m_content);
    void hide_alert();
    void hide_info();
    void show_alert_play(const std::string& m_msg);
    void show_title_play();
    // Shows a battle banner and hides it m_seconds of game time later; showing it again
    // restarts the wait.
    void show_banner_for(const LobbyObj& m_banner, float m_seconds, std::optional<engine::RoutineId>& m_hide);
    engine::Routine hide_banner(LobbyObj m_banner, float m_seconds, std::optional<engine::RoutineId>* m_hide);
    std::optional<engine::RoutineId> title_hide_routine;
    std::optional<engine::RoutineId> alert_hide_routine;
    void show_quit_panel();
    void hide_quit_panel();
    void quit_yes_btn();

    // ---- Back key (murvane_back_key.cpp)
    void update() override;
    void back_key_event();

    // ---- Timer, pause and resume (murvane_update.cpp)
    engine::Routine UpdateCo();
    // UpdateCo's step that saves again, every unsaved_retry_period, a record whose last save failed.
    void retry_unsaved_record();
    float unsaved_retry_timer = 0.0f;
    void update_daily_countdown();
    void update_offer_countdown();
    void on_application_pause(bool m_paused) override;

    // Battery (murvane_battery.cpp)
    // Owned by whoever builds the battery: they fill this block and that file.
    // Every operation here, hide_charge_battery_panel too, is defined in murvane_battery.cpp.
    // The scene nests prefab lobby/charge_battery under canvasTr (its root holds the
    // ChargeBatteryPanel); the advertisement itself is lobby/house_ad on top, wired
    // to ApplovinOrloManager's house_ad_obj and house_ad_countdown.
    engine::Handle<ChargeBatteryPanel> chargeBatteryPanel;
    DateTime c_target_battery_charge_time = earliest_date_time();
    // The refill was scheduled from the device clock before the network clock ever answered.
    bool battery_schedule_unconfirmed = false;
    // Wires the charge screen's buttons and the advertisement manager's battery
    // reward; called once from the start step.
    void init_battery();
    void checkBatteryData();
    void refresh_battery(bool m_motion);
    void change_battery(int m_amount);
    // UpdateCo's battery step.
    void update_battery_countdown();
    void show_charge_battery_panel();
    void hide_charge_battery_panel();
    void charge_ruby();
    void charge_ads();
    void charge_ads_complete();
    // Offline clock: "offline" countdown below the cap, redraw; true when offline.
    bool show_battery_offline();
    // ---- end of battery block

    // Chipset tab (murvane_chipsets.cpp). The page, the detail and the slot picker
    // are components of their own prefabs (lobby/chipset_page, chipset_detail,
    // chipset_place); these operations run the rules and hand them the drawing.
    engine::Handle<ChipsetPanel> chipsetPanel;
    engine::Handle<ChipsetDetailPanel> chipsetDetailPanel;
    engine::Handle<ChipsetPlacePanel> chipsetPlacePanel;
    std::vector<SavedChipset> main_ready_chipsets;
    int current_detail_chipset = -1;
    void select_placed_chipset_tab(int m_target);
    void select_ready_chipset_tab(int m_target);
    void on_click_ready_chipset(int m_target);
    void on_click_placed_chipset(int m_target);
    void on_click_pause_chipset(int m_target);
    void show_chipset_detail(int m_target, bool m_placed_flag, bool m_play_flag);
    void hide_chipset_detail();
    void show_chipset_place_panel();
    void place_chipset(int m_target);
    void hide_chipset_place_panel();
    void upgrade_chipset();
    void enforce_chipset();
    [[nodiscard]] std::optional<SavedChipset> get_saved_chipset(int m_target_index) const;
    // The drawing and text helpers other screens use for chipsets (pause, drones, gacha).
    bool refresh_chipset_icon_group(ChipsetIconGroup* m_chipset_tr,
                                    const std::optional<SavedChipset>& m_chipset_data, bool place_flag);
    void set_option_text(engine::Text* m_text_ui, const std::string& m_grade_option_str, int m_option_amount,
                         bool m_lock_flag, int m_grade);
    void set_type_text(engine::Text* m_text_ui, int m_chipset_id, int m_chipset_level);
    [[nodiscard]] float get_grade_amount(int m_target_chipset, int m_target_option) const;
    void select_chipset_view(int PlayerData::*m_field, int m_target);
    // Sets and saves one record field; false (and undone, and said) when the save fails.
    bool save_field(int PlayerData::*m_field, int m_value);
    // Runs m_apply on the record and saves (m_server: to the server too); a failed save
    // restores the record as it was, datachips included, and says so.
    bool commit_step(const std::function<void()>& m_apply, bool m_server = false);
    // The alert of a refused upgrade or enforcement (of either tab); true when refused.
    bool tell_refusal(chipset_rules::Refusal m_refusal);
    // Keys on the tab: 1-3 pick a loadout; in the picker 1-9 and 0 pick slots 1 to 10;
    // Enter places from the detail (or upgrades one that is placed).
    void chipset_keys(const engine::Input& m_input);
    // ---- end of chipset block

    // Drone tab (murvane_drones.cpp). The page is lobby/drone_page's DronePanel; the
    // detail (droneInformPanel) and the slot picker are the chipset tab's panels in
    // lobby/drone_detail and lobby/drone_place.
    engine::Handle<DronePanel> dronePanel;
    engine::Handle<ChipsetDetailPanel> droneDetailPanel;
    engine::Handle<ChipsetPlacePanel> dronePlacePanel;
    std::vector<SavedDrones> main_ready_drones;
    int current_detail_drone = -1;
    void refresh_drone_panel();
    bool refresh_drone_icon_group(ChipsetIconGroup* m_drone_tr, int m_drone_index);
    void select_placed_drone_tab(int m_target);
    void select_ready_drone_tab(int m_target);
    void on_click_ready_drone(int m_target);
    void on_click_placed_drone(int m_target);
    void show_drone_detail(int m_target, bool m_placed_flag);
    void hide_drone_detail();
    void hide_drone_inform_panel();
    void show_drone_place_panel();
    void place_drone(int m_target);
    void hide_drone_place_panel();
    void upgrade_drone();
    void enforce_drone();
    void show_drone_step(int m_id, bool m_upgrade);
    [[nodiscard]] float get_grade_amount_drone(int m_target_drone, int m_target_option) const;
    [[nodiscard]] float get_dmg_with_option_plus_drone(int m_drone_id) const;
    [[nodiscard]] float get_atk_speed_with_option_plus_drone(int m_drone_id) const;
    [[nodiscard]] float get_reduce_target_enemy_def(int m_drone_id) const;
    [[nodiscard]] float get_drone_turret_buff(int m_drone_id) const;
    // ---- end of drone block

    // Stat roulette, the lab's first page (murvane_stats.cpp); the page and the
    // result are components of lobby/stat_page and lobby/stat_result.
    engine::Handle<StatPanel> statPanel;
    engine::Handle<StatResultPanel> statResultPanel;
    // Takes every touch while the roulette spins.
    LobbyObj stat_block_panel;
    void refresh_stat_panel();
    void show_stat_inform(int m_target);
    void stat_upgrade_event();
    int get_random_stat(int m_min, int m_max);
    int get_m_t_r_num();
    engine::Routine stat_gacha_play();
    void show_stat_up_result_panel(int m_target_stat_num);
    void hide_spec_up_result_panel();
    // Enter or Space buys on the stat page and closes the result.
    void stat_keys(const engine::Input& m_input);
    // ---- end of stat block

    // The alert of a save that did not hold (free entry of ui2_obj given this meaning).
    static constexpr int save_failed_entry = 97;
    // Saves (with m_server, locally and to the server when signed in); when the write
    // does not hold, runs m_undo and says so, so a failed save never looks like success.
    bool save_or_undo(const std::function<void()>& m_undo, bool m_server = false);

    // ---- Screens not built yet (murvane_pending.cpp): called here, filled later.
    void check_reward_getable_alert();
    void show_gp_panel();
    void hide_gp_panel();
    void lab_tab_event(int m_target);
    void hide_stat_inform();
    void refresh_chipset_panel();
    void refresh_hardware();
    // False when the local write did not hold.
    bool save_data_server();
    void loaded_server_data(bool m_exist_flag);
    void server_data_active();
    void device_data_active();
    void setPushNotification();
    void hide_daily_reward_panel();
    void hide_gacha_result_panel();
    void next_gacha();
    void hide_chipset_inform_panel();
    void next_forge();
    void next_dorge();

    // ---- Home tab and battle entry (murvane_chapters.cpp)
    engine::Handle<HomePage> homePage;
    LobbyObj current_bg_obj;
    bool review_timing = false;
    // Wires the battle's end to the lobby (rewarded ads, the way back); from the start step.
    void init_battle_entry();
    void refresh_chapter_panel();
    void epic_btn_event(int m_target_flag);
    void next_chapter_btn_event();
    void prev_chapter_btn_event();
    void refresh_epic_mode();
    void refresh_chapter_banner();
    void selectchapter(int m_target);
    void showLoadConfirmPanel();
    void loadConfirmYes();
    void loadConfirmNo();
    void playGame();

    // ---- Reveal chain (murvane_reveals.cpp)
    engine::Handle<RevealPanel> newChapterReveal;
    engine::Handle<RevealPanel> newChipsetReveal;
    engine::Handle<RevealPanel> newContentReveal;
    void show_new_chapter_panel();
    void show_new_chipset_drone(int m_type);
    void show_new_content_panel();
    void hide_new_chapter();
    void hide_new_chipset();
    void hide_new_content();

    // ---- Settings (murvane_config.cpp)
    engine::Handle<ConfigPanel> configPanel;
    bool android_reviewing = false;
    void refresh_config_panel();
    void config_musicBtn();
    void config_soundBtn();
    void config_statusBtn();
    void config_vpadBtn();
    void refresh_pad();
    void config_languageBtn();
    void config_patch_btn();
    void config_reviewBtn();
    void config_reviewBtn2();
    engine::Routine ReqeustReviews();
    void copy_id();
    void google_login();
    void apple_login();
    void logout();
    void inLoginingEnd();
    // The comfort options: 0 screen shake, 1 flash reduction, 2 colour palette, 3 text size.
    void config_comfort_btn(int m_target);
    // Text size and colour cues as the options say, everywhere in the scene.
    void apply_accessibility();
    [[nodiscard]] engine::Device& device();
    [[nodiscard]] AccessibilitySettings& accessibility();

    // ---- Shop (murvane_shop.cpp)
    // The shop tab's and gacha screens' buttons, by index (see the file).
    void shop_btn_event(int m_target);

    // The lobby as the battle manager sees it.
    [[nodiscard]] BattleLobby& battle_lobby();

    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    void wire_data_hooks();
    void wire_buttons();
    void wire_shop();
    void config_switched();
    void begin_login(const std::string& m_provider);
    // Labels of the lists DataManager does not fill (chapter titles and the like).
    void fill_list_labels();
    static void set_text(const LobbyText& m_text, const std::string& m_value);
    static void play_anim(const LobbyText& m_text);
    [[nodiscard]] bool clock_offline() const;
    void tell_store_health();
    [[nodiscard]] DateTime clock_now() const;
    // Made afresh for every copy: it points back at its own manager.
    struct BattleSeam {
        BattleSeam();
        BattleSeam(const BattleSeam&);
        BattleSeam& operator=(const BattleSeam&) = delete;
        ~BattleSeam();
        std::unique_ptr<BattleLobby> lobby;
    };
    BattleSeam battle_seam_;
};

// A child (or the object itself) is active in hierarchy.
[[nodiscard]] bool is_shown(const LobbyObj& m_obj);
void set_shown(const LobbyObj& m_obj, bool m_on);

}  // namespace chipstorm
