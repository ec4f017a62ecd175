#pragma once
// The battle manager: sets a run up, owns every battle pool and the kill hook,
// animates the experience and boss bars, points the off-screen indicators and
// pulls rubies. Inert until the lobby starts a run.

#include <map>
#include <string>
#include <vector>

#include "combat/battle_context.hpp"
#include "data/chapter_inform.hpp"
#include "data/data_manager.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/routine.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class EnemySpawner;
class Player1;
class QuitConfirmPanel;
class ResultPanel;
class RevivePanel;
struct FirstClearReveals;

// What the lobby offers the battle; the lobby manager implements it.
class BattleLobby {
public:
    virtual ~BattleLobby() = default;
    virtual void show_title_play() = 0;
    virtual ObjHandle playWorldObj() = 0;
    virtual void clear_reveal_markers() = 0;  // new_chapter, new_chipset, new_drone = -1
    virtual int current_season_index() const { return 0; }
    virtual int current_bc_index() const { return 0; }
    // The end of a run: currencies, pop-ups, saving, rewarded ads, the way back.
    virtual void change_datachip(int m_amount) { (void)m_amount; }
    virtual void change_ruby(int m_amount) { (void)m_amount; }
    virtual void show_alert(const std::string& m_msg) { (void)m_msg; }
    virtual void save_data_server() {}
    virtual void show_main_panel(int m_in_state) { (void)m_in_state; }
    virtual void show_boss_chalenge() {}
    virtual void ShowRewardAd(int m_ads_gubun) { (void)m_ads_gubun; }
    virtual void refreshNoviceQeust() {}
    // A first clear's reveals, shown when the lobby comes back.
    virtual void queue_reveals(const FirstClearReveals& m_reveals) { (void)m_reveals; }
    // The signed-in user's id, empty without one; the score goes to the server under it.
    virtual std::string signed_in_user() const { return {}; }
    virtual void ReportScore(const std::string& m_user_id, const std::string& m_score) {
        (void)m_user_id;
        (void)m_score;
    }
    // The in-battle banner and the control panel the offers hide.
    virtual void show_alert_play(const std::string& m_msg) { (void)m_msg; }
    virtual void show_play_panel(bool m_shown) { (void)m_shown; }
    // A chipset slot of the pause panel; false when the lobby has no in-battle detail.
    virtual bool on_click_pause_chipset(int m_target) { return (void)m_target, false; }
};

// The robot's bonuses the kill hook uses (fractions: 0.1 is 10 %).
struct RobotBuffs {
    float add_datachip_buff = 0;
    float add_medikit_buff = 0;
    float add_ruby_buff = 0;
};

class PlayManager : public engine::ComponentOf<PlayManager>, public BattleContext {
public:
    static constexpr int MAX_CHIPSET_LEVEL = 5;

    // References.
    BattleLobby* _mainM = nullptr;
    DataManager* _dM = nullptr;
    engine::Handle<Player1> _player1;
    ObjHandle player1_obj;  // the robot's object; none between runs
    engine::Handle<EnemySpawner> _eS;
    engine::Handle<engine::Joystick> variableJoystick;
    engine::Handle<engine::Camera2D> cvCam;

    // Heads-up display.
    engine::Handle<engine::Image> exp_fill_back;
    engine::Handle<engine::Image> exp_fill;
    engine::Handle<engine::Text> exp_text;
    engine::Handle<engine::Text> reroll_price_text;
    ObjHandle boss_ui_obj;
    engine::Handle<engine::Image> boss_hp_fill;
    engine::Handle<engine::Image> boss_hp_fill_delay;
    ObjHandle indicator_obj;
    ObjHandle indicator_box_obj;
    ObjHandle levelupSelectPanel;
    ObjHandle new_artifact_panel;
    ObjHandle event_panel;
    ObjHandle pausePanel;
    ObjHandle artifact_detail_panel;
    ObjHandle pause_button;  // the HUD's
    ObjHandle rocketGroup;
    ObjHandle go_rocket_guide_obj;
    ObjHandle chapter_clear_panel;
    // The end of a run.
    ObjHandle gameover_revive_panel;
    ObjHandle gameover_result_panel;
    ObjHandle gameover_result_panel_bc;
    ObjHandle chapter_clear_panel_bc;
    ObjHandle quit_confirm_panel;
    std::vector<std::string> sp_bc_icon;

    // Templates and pool parents.
    ObjHandle playerPrefab;
    ObjHandle boxPrefab;
    ObjHandle event_filed_obj_prefab;
    std::vector<ObjHandle> medikitPrefabs;
    ObjHandle box_ptr;
    ObjHandle medikit_ptr;
    ObjHandle medikit2_ptr;
    ObjHandle ruby_ptr;
    ObjHandle ruby2_ptr;
    ObjHandle ruby_up_ptr;
    ObjHandle ruby2_up_ptr;
    ObjHandle turret_ptr;
    ObjHandle drone_ptr;
    ObjHandle step_effect_ptr;
    ObjHandle target_pos_ptr;
    ObjHandle bombarding_group_tr;
    std::vector<ObjHandle> e_bullet_group_tr;
    std::vector<ObjHandle> e_bullet_impact_group_tr;
    std::vector<ObjHandle> p_bullet_group_tr;
    std::vector<ObjHandle> p_bullet_m_group_tr;
    std::vector<ObjHandle> p_bullet_i_group_tr;

    // Where the chipset weapons put their objects, and the chipsets the battle cannot place
    // (id -> why), both filled in when the battle is built.
    WeaponScene weapons;
    std::map<int, std::string> refused_chipsets;

    // Weapon looks per skin, mount and look index (scene data; the robot's art by default).
    std::vector<std::vector<std::vector<std::string>>> sp_weapon_p;

    // Level pips of the level-up items: not yet reached, already owned.
    std::vector<engine::Color> color_levelup_select_light{{0.42f, 0.47f, 0.6f, 1.0f},
                                                          {0.37f, 0.91f, 0.96f, 1.0f}};

    // Sprite a touched box shows.
    std::string sp_opened_box = "field/box_opened";

    // Tints of the crowd pass.
    engine::Color color_iced_monster{0.55f, 0.8f, 1.0f, 1.0f};
    engine::Color color_fired_monster{1.0f, 0.55f, 0.4f, 1.0f};
    engine::Color color_poisoned_monster{0.6f, 1.0f, 0.5f, 1.0f};

    // Run state (pause_flag, play_flag, clear_flag, boss_chalenge_flag and boss_obj live in
    // BattleContext).
    float bc_elapsed_time = 0;
    chapterInform current_chapter_i;
    std::vector<int> levelup_select_index;
    int reroll_cnt = 0;
    std::vector<int> current_pause_chipset_ids;
    int got_datachip = 0;
    int got_ruby = 0;
    int revive_type = 0;
    bool skip_motion = false;
    int current_artifact = 0;
    int current_event_num = 0;
    int current_select_event_num = 0;
    std::vector<int> latest_random_index = std::vector<int>(5, 0);
    int field_ruby_cnt = 0;
    bool exp_change_flag = false;
    float exp_bar_delay = 0;
    bool boss_hp_change_flag = false;
    float dmg_delay = 0;
    float shrink_speed = 0.7f;
    int spawn_e_bullet_cnt = 0;
    float defaultAngle = 35.0f;
    bool title_will_show = false;

    // Set-up.
    void initPlay(bool m_load_flag, bool m_revive_flag, bool m_boss_chalenge_flag);
    void initPlay_tutend();
    void make_player1(bool m_load_flag, bool m_revive_flag);
    void make_player1(engine::Vec3 m_pos);

    // BattleContext.
    void monster_die(const MonsterInform& m_target_monster_i, engine::Vec3 monster_pos, bool m_boss_flag,
                     bool m_spawn_flag) override;
    void boss_refreshHP() override;
    void drone_hide() override;
    engine::GameObject* drone_group() override { return drone_ptr.get(); }
    int field_medikit_cnt() const override;
    int getLevel() const override;
    bool refreshEXP() override;
    void levelup_event() override;
    void set_pause(bool m_flag) override;
    void set_got_rd(int m_got_d, int m_got_r) override;
    ObjHandle get_pbullet(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) override;
    ObjHandle get_pbullet_m(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) override;
    ObjHandle get_pbullet_i(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) override;
    ObjHandle pbullet_i_template(int m_kind) const override;
    ObjHandle get_sniper_trail(engine::Vec3 m_pos) override;
    const WeaponScene* weapon_scene() const override { return &weapons; }
    std::string chipset_refusal(int m_chipset) const override;
    ObjHandle get_ebullet(int m_kind) override;
    ObjHandle get_ebullet_impact(int m_kind) override;
    ObjHandle get_targetpos_obj_tr() override;
    ObjHandle get_medi_obj(int m_type) override;
    void spawn_ruby_obj(engine::Vec3 m_pos) override;
    void spawn_ruby2_obj(engine::Vec3 m_pos) override;
    void spawn_ruby_up_obj(engine::Vec3 m_pos) override;
    void spawn_ruby2_up_obj(engine::Vec3 m_pos) override;
    void open_field_obj(engine::GameObject& m_obj) override;
    void arrived_rocket() override;
    const PlayerData& player_data() const override;
    const MonsterSkillInformData& monster_skill_table() const override;
    void boss_die() override;
    void bc_clear() override;
    void epic_clear() override;
    int player1_dmg_event(int m_damage, float m_slow_amount, bool m_distance_flag,
                          int m_bullet_type) override;
    float player1_current_hp() const override;
    float target_def_reduce() const override;
    void tutorial_OnClick(int m_target) override;
    DataManager* data_manager() override;
    CrowdContext* enemy_spawner() override;
    int current_chapter_num() const override;
    bool chapter_clear_panel_shown() const override;
    std::string weapon_sprite(int m_skin, int m_mount, int m_look) const override;
    void gameover_event() override;
    void new_artifact_event() override;
    void show_event_panel() override;

    // The end of a run (play_manager_end.cpp, play_manager_results.cpp).
    void revive_btn_ads();
    void revive_btn_ruby();
    void revive_event();
    void retire_event();
    void hide_gameover_revive();
    void show_gameover_result();
    void show_gameclear_result();
    void get_result_reward();
    void get_result_reward2x_ads();
    void get_result_reward2x();
    void hide_gameover_result();
    void hide_gameclear_result();
    void show_quit_confirm_panel();
    void hide_quit_confirm_panel();
    void quit_confirm_yes();
    void report_score();
    engine::Routine game_result_motion();
    engine::Routine game_result_motion_bc();
    engine::Routine game_clear_result_motion();
    engine::Routine game_clear_result_motion_bc();
    // Whether the revival offer or a result screen is up (the back key asks).
    [[nodiscard]] bool revive_panel_shown() const;
    [[nodiscard]] bool result_panel_shown() const;
    // Level-up choices.
    void refresh_levelup_select_panel();
    std::vector<int> get_placed_chipset_list() const;
    void levelup_select_event(int m_target);
    void reroll_event();
    engine::Routine reroll_btn_active();
    void hideLevelupSelectPanel();
    // Artifacts and field events.
    void refresh_new_artifact_panel();
    void artifact_get_event();
    void hide_new_artifact_panel();
    void refresh_event_panel();
    void event_select_event(int m_target);
    void hide_event_panel();
    // Pause and info panels.
    void showPausePanel();
    void hidePausePanel();
    void player_info_tab_event(int m_target);
    void player_stat_tab_event(int m_target);
    void show_artifact_detail(int m_index);
    void hide_artifact_detail();
    void show_chipset_detail(int m_target);
    void on_click_pause_chipset(int m_target);
    // Which of the interrupting panels is open (also without their scene objects).
    [[nodiscard]] bool levelup_shown() const { return levelup_showing_; }
    [[nodiscard]] bool artifact_offer_shown() const { return artifact_showing_; }
    [[nodiscard]] bool event_shown() const { return event_showing_; }
    [[nodiscard]] bool pause_shown() const { return pause_showing_; }
    [[nodiscard]] bool detail_shown() const { return detail_showing_; }
    // How many item slots the offer holds, and how many it shows now.
    [[nodiscard]] int levelup_shown_count() const { return levelup_shown_cnt_; }
    [[nodiscard]] bool reroll_button_shown() const;

    void setBoss(engine::Handle<EnemyMonster> m_target);
    void spawn_box();
    void spawn_box(engine::Vec3 m_target_pos);
    void spawn_field_obj();
    void clear_field_objs();

    // Scene events.
    void launch_rocket();
    void show_go_rocket_guide_obj();
    void setBoss2();
    void exp_change_set();
    void boss_hp_change_set();

    // The run's snapshot: the record's player1_data while a run is on.
    Player1Data& p1_data();

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& v) override;

    // Leaving the battle: clears the field, removes the robot, ends the timetable.
    void leave_battle();

private:
    const chapterInform* choose_chapter(bool m_boss_chalenge_flag) const;
    bool tables_ready(const chapterInform* m_chapter) const;
    // Zero without a robot.
    RobotBuffs robot_buffs() const;
    void destroy_bosses();
    bool robot_moving() const;
    ObjHandle robot_step_point() const;
    void update_bars(float dt);
    void update_field(float dt);
    // m_body is the object whose sprite tells whether the target is on screen.
    void update_indicator(engine::GameObject& m_target, engine::GameObject& m_indicator,
                          engine::GameObject* m_body);
    ObjHandle boss_target_obj() const;  // registered boss 0's object
    void step_effect_once();

    // The end of a run.
    RevivePanel* revive_panel() const;
    ResultPanel* result_panel(const ObjHandle& m_panel) const;
    void bind_end_panels();
    void pay_result(int m_times);
    void kill_remaining_monsters();
    void stop_beam_and_laser();
    // Leaves the battle for the lobby: the field, the snapshot, the robot, the world.
    void leave_to_lobby(const ObjHandle& m_panel, int m_in_state);
    engine::Routine count_up(engine::Handle<engine::Text> m_text, int m_total, int m_step, bool m_amount);
    engine::Routine motion_wait(float m_seconds);
    engine::Routine motion_frame();
    engine::Routine open_result(ObjHandle m_panel, int m_c, float m_header_wait);
    engine::Routine count_payout(engine::Handle<ResultPanel> m_panel);
    std::string ranking_line();

    engine::InvokeId rocket_guide_call_ = 0;
    engine::InvokeId result_call_ = 0;
    void fill_labels(engine::GameObject* m_panel) const;
    // Every offer, the pause panel and the detail closed, as a run ends.
    void close_run_panels();
    void show_panel(ObjHandle& m_panel, bool m_shown);
    // Keys of the topmost open panel's buttons.
    void panel_keys();
    void bind_panel_buttons();
    void apply_event_result(int m_option, const IdAmount& m_result);
    [[nodiscard]] std::string event_result_line(int m_option, const IdAmount& m_result) const;
    void fill_artifact_card(engine::GameObject* m_panel, int m_artifact) const;

    bool levelup_showing_ = false;
    bool artifact_showing_ = false;
    bool event_showing_ = false;
    bool pause_showing_ = false;
    bool detail_showing_ = false;
    int levelup_shown_cnt_ = 0;
    bool reroll_btn_shown_ = false;
    int reroll_wait_ = 0;  // the routine of the latest offer shows the button
};

}  // namespace chipstorm
