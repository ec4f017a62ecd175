// Run set-up and the robot: initPlay, make_player1, and what the battle reads of
// the robot and the bosses.

#include "battle/battle_analytics.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_rules.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Gives null instead of reading outside the table. The pointer leads into the vector itself, so it
// holds only while the vector is unchanged.
template <class T>
const T* row_at(const std::vector<T>& m_rows, int m_index) {
    return m_index >= 0 && m_index < static_cast<int>(m_rows.size()) ? &m_rows[m_index] : nullptr;
}

}  // namespace

// A boss challenge goes through two lookups: the season's row in the record, then its target list,
// whose entry is the row in the boss table. If season 1 has 7 as target 2, the result is row 7.
// Without a main manager both indices are 0. Other runs use the record's current epic or normal
// chapter. A missing table or row gives null, which tables_ready refuses.
const chapterInform* PlayManager::choose_chapter(bool m_boss_chalenge_flag) const {
    const PlayerData& rec = _dM->myPlayerData;
    if (m_boss_chalenge_flag) {
        if (!_dM->bcInformData) return nullptr;
        const int season = _mainM ? _mainM->current_season_index() : 0;
        const int bc = _mainM ? _mainM->current_bc_index() : 0;
        const MySeason* s = row_at(rec.seasonList, season);
        const int* target = s ? row_at(s->target, bc) : nullptr;
        return target ? row_at(_dM->bcInformData->chapters, *target) : nullptr;
    }
    if (rec.epic_flag)
        return _dM->epicInformData ? row_at(_dM->epicInformData->chapters, rec.current_epic) : nullptr;
    return _dM->chapterInformData ? row_at(_dM->chapterInformData->chapters, rec.current_chapter) : nullptr;
}

// A missing chapter, target or experience table would crash the run half set up; the
// run is refused before anything changes instead.
bool PlayManager::tables_ready(const chapterInform* m_chapter) const {
    // The table needs more than MAX_RUN_LEVEL entries, so that MAX_RUN_LEVEL itself is still a
    // valid index.
    const auto* table = _dM->gameInform ? &_dM->gameInform->player1_level_exp : nullptr;
    if (m_chapter && table && static_cast<int>(table->size()) > MAX_RUN_LEVEL) return true;
    engine::log_error("No chapter_inform Data!!!");
    return false;
}

// Serves three starts. A new run (both flags false) clears the tallies and sets up the field; a
// loaded one keeps the stored run data and starts the spawner at its wave; a revival gets a new
// robot and returns early, leaving the field as it stands.
void PlayManager::initPlay(bool m_load_flag, bool m_revive_flag, bool m_boss_chalenge_flag) {
    const chapterInform* chosen = choose_chapter(m_boss_chalenge_flag);
    if (!tables_ready(chosen)) return;
    boss_chalenge_flag = m_boss_chalenge_flag;
    current_chapter_i = *chosen;
    PlayerData& rec = _dM->myPlayerData;
    play_flag = true;
    clear_flag = false;
    if (!m_revive_flag) skill_tally = {};  // counted per run; a revival goes on with it
    if (_mainM) _mainM->clear_reveal_markers();
    // These tallies outlive a load as well as a revival, unlike skill_tally, which goes on only
    // through a revival.
    if (!m_load_flag && !m_revive_flag) {
        dealt_by_type.clear();
        for (auto* tally : {&dealt_by_drone, &healed_by_drone, &healed_by_turret}) tally->clear();
    }

    // Must come before initSpawner: for a new run this resets the run data, from which the
    // spawner's starting wave is read.
    make_player1(m_load_flag, m_revive_flag);

    // Ends here so that the ruby count, the field objects and the spawner's set-up stay as they
    // were when the robot fell.
    if (m_revive_flag) {
        if (!boss_chalenge_flag)
            send_event(chipstorm::revive_event(rec.epic_flag, current_chapter_i.chapter, revive_type));
        if (auto* sm = SoundManager::Instance()) sm->PlayFx(sm->fx_clips.start_game);
        if (_eS) _eS->reviveSpawner();
        return;
    }
    field_ruby_cnt = 0;
    // Has to precede the boss challenge spawns below, or it would clear them too.
    clear_field_objs();
    if (!m_load_flag) {
        if (boss_chalenge_flag) {
            bc_elapsed_time = 0;
            for (int i = 0; i < 3; ++i) spawn_box();
            for (int i = 0; i < 3; ++i) spawn_field_obj();
            // Ten medikits, each with a 30 in 100 chance of being the large one. Their places come
            // from the spawner, so without one none are laid out.
            for (int i = 0; i < 10 && _eS; ++i) {
                const bool large = engine::random().range(0, 100) < 30;
                if (auto medi = get_medi_obj(large ? 1 : 0))
                    medi->transform().set_position(_eS->get_event_box_spawn_point());
            }
        }
        send_event(chapter_start_event(rec, current_chapter_i.chapter));
    }
    if (_eS) _eS->initSpawner(p1_data().current_wave);
    // The opening dialog is looked up in the normal chapter table by chapter number, even when the
    // run's chapter came from the epic or boss table. A start_dialog of 0 or less plays nothing.
    const auto* normal = _dM->chapterInformData
                             ? row_at(_dM->chapterInformData->chapters, current_chapter_i.chapter)
                             : nullptr;
    if (normal && normal->start_dialog > 0 && _player1)
        _player1->start_routine(_player1->next_dialog_play(true));
}

// Starts the current normal chapter whatever epic_flag says. It doesn't call make_player1, so the
// robot already in the field and its run data carry on, and the spawner begins at the wave stored
// there.
void PlayManager::initPlay_tutend() {
    const PlayerData& rec = _dM->myPlayerData;
    const chapterInform* chosen =
        _dM->chapterInformData ? row_at(_dM->chapterInformData->chapters, rec.current_chapter) : nullptr;
    if (!tables_ready(chosen)) return;
    boss_chalenge_flag = false;
    current_chapter_i = *chosen;
    play_flag = true;
    clear_flag = false;
    if (_mainM) _mainM->clear_reveal_markers();
    send_event(tutend_start_event(rec, current_chapter_i.chapter));
    clear_field_objs();
    if (_eS) _eS->initSpawner(p1_data().current_wave);
}

// Replaces the robot, then settles its experience. The order matters: the run data is reset before
// the robot gets its address, and the starting experience is written after initPlayer1 but before
// refreshEXP reads the level from it.
void PlayManager::make_player1(bool m_load_flag, bool m_revive_flag) {
    if (player1_obj) scene().destroy(*player1_obj);
    auto* tpl = playerPrefab.get();
    if (!tpl) {
        engine::log_error("make_player1: no robot template");
        return;
    }
    engine::GameObject* world = _mainM ? _mainM->playWorldObj().get() : nullptr;
    // Without a play world the robot goes beside this manager, under the same parent.
    engine::GameObject& robot = scene().instantiate(*tpl, world ? world : game_object().parent());
    robot.set_active(true);
    player1_obj = robot.handle();
    auto* p1 = robot.get_component<Player1>();
    if (!p1) {
        engine::log_error("make_player1: the robot template has no Player1");
        return;
    }
    _player1 = p1->handle_as<Player1>();
    // Only m_load_flag keeps the stored data; m_revive_flag alone doesn't, so a revival that
    // should go on with its levels needs both.
    if (!m_load_flag) _dM->myPlayerData.player1_data = Player1Data{};
    Player1Data& snap = p1_data();
    p1->initPlayer1(this, &snap, m_revive_flag);
    if (auto* mv = robot.get_component<Player1Movement>()) mv->variableJoystick = variableJoystick;
    if (auto* cam = cvCam.get()) cam->follow(player1_obj);

    // Starts at the experience the table gives for the robot's first level. at() throws for a
    // level outside the table.
    if (!m_load_flag) snap.exp = _dM->gameInform->player1_level_exp.at(p1->get_bernard_first_level());
    // A boss challenge is fought at full strength: the placed chipsets go straight to the top
    // level, and the experience set above is overwritten. Ids outside the run's level table are
    // passed over.
    if (boss_chalenge_flag) {
        const auto& rec = _dM->myPlayerData;
        for (int id : rec.placed_chipsets.at(rec.current_placed_chipset).chipsets)
            if (id >= 0 && id < static_cast<int>(snap.chipset_level.size()))
                snap.chipset_level[id] = MAX_CHIPSET_LEVEL;
        snap.exp = 50000;
        // initPlayer1 ran with the old chipset levels, so buffs and weapon are worked out again
        // from the new ones.
        p1->refreshBuff();
        p1->refreshWeapon();
    }
    title_will_show = false;
    // True means a level-up is due. Its choice then comes first, with a fresh reroll count, and
    // title_will_show remembers that the title is still to be shown; otherwise the title plays at
    // once.
    if (!refreshEXP()) {
        if (_mainM) _mainM->show_title_play();
    } else {
        reroll_cnt = 0;
        levelup_event();
        title_will_show = true;
    }
}

// A plainer robot at a given place: it starts from empty run data, and refreshEXP's answer is
// ignored, so neither the title nor a level-up choice opens from here.
void PlayManager::make_player1(engine::Vec3 m_pos) {
    if (player1_obj) scene().destroy(*player1_obj);
    auto* tpl = playerPrefab.get();
    if (!tpl) return;
    engine::GameObject* world = _mainM ? _mainM->playWorldObj().get() : nullptr;
    engine::GameObject& robot = scene().instantiate(*tpl, world ? world : game_object().parent());
    // Placed before it is switched on, so it isn't active at the template's position first.
    robot.transform().set_position(m_pos);
    robot.set_active(true);
    player1_obj = robot.handle();
    auto* p1 = robot.get_component<Player1>();
    if (!p1) return;
    _player1 = p1->handle_as<Player1>();
    _dM->myPlayerData.player1_data = Player1Data{};
    p1->initPlayer1(this, &p1_data(), false);
    if (auto* mv = robot.get_component<Player1Movement>()) mv->variableJoystick = variableJoystick;
    // Hides the fill's parent, which takes the whole bar away and not just its filled part.
    if (auto* fill = p1->hp_fill.get()) {
        if (auto* bar = fill->game_object().parent()) bar->set_active(false);
    }
    if (auto* cam = cvCam.get()) cam->follow(player1_obj);
    refreshEXP();
}

RobotBuffs PlayManager::robot_buffs() const {
    const Player1* p1 = _player1.get();
    if (!p1) return {};
    // The values go in by position, so their order must match the fields of RobotBuffs.
    return {p1->add_datachip_buff, p1->add_medikit_buff, p1->add_ruby_buff};
}

bool PlayManager::robot_moving() const {
    const auto* mv = player1_obj ? player1_obj->get_component<Player1Movement>() : nullptr;
    return mv && mv->moving();
}

ObjHandle PlayManager::robot_step_point() const {
    const Player1* p1 = _player1.get();
    return p1 ? p1->step_pos_tr : ObjHandle{};
}

// Follows the first boss in the list only; once that one is gone the handle is empty, even if
// others remain.
ObjHandle PlayManager::boss_target_obj() const {
    if (boss_obj.empty()) return {};
    EnemyMonster* boss = boss_obj.front().get();
    return boss ? boss->game_object().handle() : ObjHandle{};
}

void PlayManager::destroy_bosses() {
    for (auto& boss : boss_obj)
        if (EnemyMonster* b = boss.get()) scene().destroy(b->game_object());
    boss_obj.clear();
}

// One bar for all bosses: 300 of 1000 and 500 of 1000 fill it to 800 / 2000 = 0.4. A boss already
// destroyed drops out of both sums, and with none left the bar is 0 instead of a division by zero.
void PlayManager::boss_refreshHP() {
    float hp = 0;
    float max_hp = 0;
    for (auto& boss : boss_obj) {
        if (EnemyMonster* b = boss.get()) {
            hp += static_cast<float>(b->current_hp);
            max_hp += static_cast<float>(b->max_hp);
        }
    }
    if (auto* fill = boss_hp_fill.get()) fill->set_fill_amount(max_hp > 0 ? hp / max_hp : 0.0f);
    boss_hp_change_set();
}

int PlayManager::player1_dmg_event(int m_damage, float m_slow_amount, bool m_distance_flag,
                                   int m_bullet_type) {
    Player1* p1 = _player1.get();
    return p1 ? p1->dmg_event(m_damage, m_slow_amount, m_distance_flag, m_bullet_type) : 0;
}

float PlayManager::player1_current_hp() const {
    const Player1* p1 = _player1.get();
    return p1 && p1->p1_data ? p1->p1_data->current_hp : 0.0f;
}

float PlayManager::target_def_reduce() const {
    const Player1* p1 = _player1.get();
    return p1 ? p1->target_def_reduce : 0.0f;
}

// Field, spawner and panels are closed while the robot still exists; then the robot goes and its
// handles are reset. The run data is emptied last, because the robot holds a pointer to it, so
// whatever is needed from the run must be read before this call.
void PlayManager::leave_battle() {
    clear_field_objs();
    // A rocket launched just before leaving must not bring its guide up in the lobby.
    cancel_invoke(rocket_guide_call_);
    arrived_rocket();
    if (_eS) _eS->end_spawner();
    close_run_panels();
    if (player1_obj) scene().destroy(*player1_obj);
    player1_obj.reset();
    _player1.reset();
    play_flag = false;
    _dM->myPlayerData.player1_data = Player1Data{};
}

}  // namespace chipstorm
