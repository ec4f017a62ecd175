/*
 * Handles what a run shares during battle: experience and its bar, drops, pooled objects, the boss
 * bar, boxes and the rocket. A kill enters at monster_die, which adds experience, lets refreshEXP
 * decide whether a level-up is due, then rolls the drops and takes them from their pools. The
 * getters pick a pool by kind and leave taking or cloning to the pool helpers. clear_field_objs
 * empties the field again, switching pooled objects off and destroying others. Experience, drops
 * and player data are read through _dM, which must be set before those calls.
 */
#include "battle/play_manager.hpp"
#include "battle/run_rules.hpp"

#include "battle/battle_pools.hpp"
#include "battle/enemy_spawner.hpp"
#include "battle/rocket.hpp"
#include "data/identifiers.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// An unknown kind and a pool whose object is gone both give null, so a bad kind never indexes past
// the list.
engine::GameObject* pool_at(const std::vector<ObjHandle>& m_pools, int m_kind) {
    if (m_kind < 0 || m_kind >= static_cast<int>(m_pools.size())) return nullptr;
    return m_pools[m_kind].get();
}

}  // namespace

Player1Data& PlayManager::p1_data() {
    return _dM->myPlayerData.player1_data;
}

// The level is not stored but summed from the chipset levels: 3, 2 and 1 make level 6. It is 0
// when no chipset is raised, and 1 when there is no data yet.
int PlayManager::getLevel() const {
    if (!_dM) return 1;
    int level = 0;
    for (int l : _dM->myPlayerData.player1_data.chipset_level) level += l;
    return level;
}

// Redraws the level text and bar and returns true when the bar is exactly full, which monster_die
// takes as a level-up. Above level 49 the bar is shown full and the answer is false, so kills open
// no more offers.
bool PlayManager::refreshEXP() {
    const int level = getLevel();
    if (level > 49) {
        if (auto* f = exp_fill.get()) f->set_fill_amount(1);
        // The text is set only when it differs, since this branch runs again on each later kill.
        if (auto* t = exp_text.get(); t && t->text() != level_text(MAX_RUN_LEVEL))
            t->set_text(level_text(MAX_RUN_LEVEL));
        return false;
    }
    const float p = level_progress(p1_data().exp, _dM->gameInform->player1_level_exp, level);
    if (auto* t = exp_text.get()) t->set_text(level_text(level));
    // The back bar jumps to the new value at once; the front one is left behind and exp_change_set
    // marks it as having to catch up.
    if (auto* back = exp_fill_back.get()) back->set_fill_amount(p);
    auto* front = exp_fill.get();
    if (p == 0) {
        // An empty bar is shown directly and a pending change is called off, so the front does not
        // slide back from its old fill.
        if (front) front->set_fill_amount(0);
        exp_change_flag = false;
    } else if (front && front->fill_amount() != p) {
        exp_change_set();
    }
    // An exact comparison: level_progress must yield 1 itself for a full bar, as a value just
    // below it would not count.
    return p == 1.0f;
}

void PlayManager::set_got_rd(int m_got_d, int m_got_r) {
    got_datachip = m_got_d;
    got_ruby = m_got_r;
}

// Experience and the kill count depend on the state of the run, but the drop roll below runs for
// each death, bosses and summoned monsters included; the two flags only enter that roll as
// arguments.
void PlayManager::monster_die(const MonsterInform& m_target_monster_i, engine::Vec3 monster_pos,
                              bool m_boss_flag, bool m_spawn_flag) {
    const RobotBuffs buffs = robot_buffs();
    if (play_flag && !clear_flag && !m_boss_flag) {
        const int gain = kill_exp(m_target_monster_i.exp, buffs.add_datachip_buff);
        Player1Data& snap = p1_data();
        // The last entry of the level table goes in as the third argument, so the table must not
        // be empty: back() on an empty vector is undefined.
        snap.exp = add_kill_exp(snap.exp, gain, _dM->gameInform->player1_level_exp.back());
        auto& counts = _dM->myPlayerData.achieve_current_cnt;
        // The counter list may be too short to hold this id; the kill then goes uncounted instead
        // of writing past the end.
        if (static_cast<int>(counts.size()) > ACHIEVE_ID::KILL_ENEMY_CNT)
            counts[ACHIEVE_ID::KILL_ENEMY_CNT] += 1;
        if (refreshEXP()) {
            // Reset before levelup_event, so the new offer does not start with the rerolls of the
            // last one.
            reroll_cnt = 0;
            levelup_event();
        }
    }
    const DropChances chances{m_target_monster_i.medikit_drop_rate, m_target_monster_i.ruby_drop_rate,
                              buffs.add_medikit_buff, buffs.add_ruby_buff};
    // field_ruby_cnt is read here before this death's own ruby is added. The boss list is also
    // read at this moment, so taking a boss off boss_obj before or after this call changes the
    // roll.
    const DropRoll roll = roll_drops(chances, drop_scale(field_ruby_cnt, _dM->myPlayerData.epic_flag),
                                     m_boss_flag, boss_obj.size() == 1, m_spawn_flag, engine::random());
    if (roll.medikit != MedikitDrop::none) {
        // The result can be empty when the pool or its prefab is missing. The kit is placed here
        // because get_medi_obj leaves a reused one where it last lay.
        if (auto medi = get_medi_obj(roll.medikit == MedikitDrop::large ? 1 : 0))
            medi->transform().set_position(monster_pos);
    }
    if (roll.ruby == RubyDrop::large) {
        spawn_ruby2_obj(monster_pos);
        // A large ruby weighs as much as five small ones: from 12 the count goes to 17, and the
        // next death's drop_scale works from that.
        field_ruby_cnt += 5;
    } else if (roll.ruby == RubyDrop::small) {
        spawn_ruby_obj(monster_pos);
        field_ruby_cnt += 1;
    }
}

ObjHandle PlayManager::get_pbullet(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) {
    return pool_take_placed(pool_at(p_bullet_group_tr, m_kind), m_pos, m_rot);
}
ObjHandle PlayManager::get_pbullet_m(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) {
    return pool_take_placed(pool_at(p_bullet_m_group_tr, m_kind), m_pos, m_rot);
}
ObjHandle PlayManager::get_pbullet_i(int m_kind, engine::Vec3 m_pos, engine::Quat m_rot) {
    return pool_take_placed(pool_at(p_bullet_i_group_tr, m_kind), m_pos, m_rot);
}
// Only looks at the pool's first child, without taking, activating or placing it, so the object
// may be in use at the time. An empty handle means no such pool or an empty one.
ObjHandle PlayManager::pbullet_i_template(int m_kind) const {
    engine::GameObject* pool = pool_at(p_bullet_i_group_tr, m_kind);
    return pool && pool->child_count() > 0 ? pool->child(0).handle() : ObjHandle{};
}
ObjHandle PlayManager::get_sniper_trail(engine::Vec3 m_pos) {
    return pool_take_placed(weapons.sniper_trail_group.get(), m_pos, engine::Quat{});
}
std::string PlayManager::chipset_refusal(int m_chipset) const {
    const auto it = refused_chipsets.find(m_chipset);
    // An empty string means that no refusal is recorded for this chipset.
    return it == refused_chipsets.end() ? std::string{} : it->second;
}
ObjHandle PlayManager::get_ebullet(int m_kind) {
    // The kinds of enemy bullet have separate pools but share this one counter, so the throttle
    // works across them.
    return pool_take_throttled(pool_at(e_bullet_group_tr, m_kind), spawn_e_bullet_cnt);
}
ObjHandle PlayManager::get_ebullet_impact(int m_kind) {
    return pool_take_or_clone(pool_at(e_bullet_impact_group_tr, m_kind));
}
ObjHandle PlayManager::get_targetpos_obj_tr() {
    return pool_take_or_clone(target_pos_ptr.get());
}
void PlayManager::spawn_ruby_obj(engine::Vec3 m_pos) {
    pool_spawn_at(ruby_ptr.get(), m_pos);
}
void PlayManager::spawn_ruby2_obj(engine::Vec3 m_pos) {
    pool_spawn_at(ruby2_ptr.get(), m_pos);
}
void PlayManager::spawn_ruby_up_obj(engine::Vec3 m_pos) {
    pool_spawn_at(ruby_up_ptr.get(), m_pos);
}
void PlayManager::spawn_ruby2_up_obj(engine::Vec3 m_pos) {
    pool_spawn_at(ruby2_up_ptr.get(), m_pos);
}

// Reuses a free kit and clones the prefab only when none is left. Type 0 means the first pool and
// prefab, any other value the second.
ObjHandle PlayManager::get_medi_obj(int m_type) {
    engine::GameObject* parent = (m_type == 0 ? medikit_ptr : medikit2_ptr).get();
    if (!parent) return {};
    if (engine::GameObject* free = pool_first_free(*parent)) {
        // Activated before it is returned; left inactive, it could be handed out again by the next
        // call.
        free->set_active(true);
        return free->handle();
    }
    engine::GameObject* tpl = pool_at(medikitPrefabs, m_type == 0 ? 0 : 1);
    if (!tpl) return {};
    engine::GameObject& made = scene().instantiate(*tpl, parent);
    made.set_active(true);
    return made.handle();
}

void PlayManager::drone_hide() {
    pool_deactivate_all(drone_ptr.get());
}

// Kits at rest stay children of their pools, so only active ones count: 3 of 5 in one pool and 1
// of 2 in the other give 4.
int PlayManager::field_medikit_cnt() const {
    int count = 0;
    for (const ObjHandle& parent : {medikit_ptr, medikit2_ptr})
        if (auto* p = parent.get())
            for (std::size_t i = 0; i < p->child_count(); ++i) count += p->child(i).active_self() ? 1 : 0;
    return count;
}

void PlayManager::setBoss(engine::Handle<EnemyMonster> m_target) {
    if (auto* sm = SoundManager::Instance()) {
        // Stops the effect still playing so that it does not run into the warning.
        if (auto* fx = sm->au_fx.get()) fx->stop();
        sm->PlayFx(sm->fx_clips.boss_warning);
    }
    // Bosses add up in this list, and monster_die asks whether it holds exactly one when it rolls
    // the drops.
    boss_obj.push_back(m_target);
    if (auto* ui = boss_ui_obj.get()) ui->set_active(true);
    // The boss set its bar up before it was registered; share the hit points now, so the bar
    // does not wait empty (or stale, for a later boss) for the first hit.
    boss_refreshHP();
}

// The bar's frame is the parent of the fill and is switched apart from boss_ui_obj:
// clear_field_objs hides both, this shows the frame alone.
void PlayManager::setBoss2() {
    if (auto* fill = boss_hp_fill.get()) {
        if (auto* frame = fill->game_object().parent()) frame->set_active(true);
    }
}

void PlayManager::exp_change_set() {
    exp_change_flag = true;
    exp_bar_delay = 0.01f;
}

void PlayManager::boss_hp_change_set() {
    boss_hp_change_flag = true;
    // The delay is set, not added to, so hits in quick succession do not pile it up.
    dmg_delay = 0.1f;
}

void PlayManager::spawn_box() {
    if (_eS) spawn_box(_eS->get_event_box_spawn_point());
}

// Boxes are cloned each time, not pooled, which is why clear_field_objs destroys the children of
// box_ptr. A missing prefab or parent means no box.
void PlayManager::spawn_box(engine::Vec3 m_target_pos) {
    auto* tpl = boxPrefab.get();
    auto* parent = box_ptr.get();
    if (!tpl || !parent) return;
    engine::GameObject& box = scene().instantiate(*tpl, parent);
    box.transform().set_position(m_target_pos);
    box.set_active(true);
}

void PlayManager::spawn_field_obj() {
    auto* tpl = event_filed_obj_prefab.get();
    // Shares the parent of the boxes, so clearing the field removes it along with them.
    auto* parent = box_ptr.get();
    if (!tpl || !parent || !_eS) return;
    engine::GameObject& obj = scene().instantiate(*tpl, parent);
    obj.transform().set_position(_eS->get_event_box_spawn_point());
    obj.set_active(true);
}

void PlayManager::open_field_obj(engine::GameObject& m_obj) {
    if (m_obj.compare_tag("box")) {
        if (auto* spr = m_obj.get_component<engine::SpriteRenderer>()) spr->set_sprite(sp_opened_box);
    }
    // Leaves box_ptr's children to the objects not yet opened. Opened ones still go when the field
    // is cleared, as both parents are emptied there.
    if (auto* opened = box_opened_ptr.get()) m_obj.set_parent(opened);
}

// The crowd goes first, then what it left on the field. Pools are only switched off and keep their
// objects for reuse, while boxes, opened boxes and turrets are destroyed with their parents kept.
void PlayManager::clear_field_objs() {
    if (_eS) _eS->clearSpawner();
    destroy_bosses();
    for (auto* pool : {medikit_ptr.get(), medikit2_ptr.get(), ruby_ptr.get(), ruby2_ptr.get()})
        pool_deactivate_all(pool);
    for (auto* parent : {box_ptr.get(), box_opened_ptr.get(), turret_ptr.get()}) destroy_children(parent);
    pool_deactivate_all(bombarding_group_tr.get());
    pool_deactivate_all(weapons.sniper_trail_group.get());
    pool_deactivate_all(healing_effect_group_tr.get());
    // Each of these lists holds one pool per bullet kind, hence the second loop.
    for (const auto* pools : {&e_bullet_group_tr, &e_bullet_impact_group_tr, &p_bullet_group_tr,
                              &p_bullet_m_group_tr, &p_bullet_i_group_tr})
        for (const auto& pool : *pools) pool_deactivate_all(pool.get());
    if (auto* ui = boss_ui_obj.get()) ui->set_active(false);
    if (auto* fill = boss_hp_fill.get()) {
        if (auto* frame = fill->game_object().parent()) frame->set_active(false);
    }
}

void PlayManager::launch_rocket() {
    auto* rocket = rocketGroup.get();
    if (!rocket || !player1_obj) return;
    if (auto* r = rocket->get_component<Rocket>()) r->_pM = this;
    // Placed one unit to the left of the robot, and before activation, so it does not show at its
    // previous spot.
    rocket->transform().set_position(player1_obj->transform().position() + engine::Vec3{-1, 0, 0});
    rocket->set_active(true);
    rocket_guide_call_ = invoke([this] { show_go_rocket_guide_obj(); }, 1.0f);
}

void PlayManager::show_go_rocket_guide_obj() {
    auto* panel = chapter_clear_panel.get();
    // This runs a second after the launch, and the clear panel may have opened in between; the
    // guide then stays hidden.
    if (panel && panel->active_self()) return;
    if (auto* guide = go_rocket_guide_obj.get()) guide->set_active(true);
}

void PlayManager::arrived_rocket() {
    if (auto* rocket = rocketGroup.get()) rocket->set_active(false);
    if (auto* guide = go_rocket_guide_obj.get()) guide->set_active(false);
}

const PlayerData& PlayManager::player_data() const {
    return _dM->myPlayerData;
}

const MonsterSkillInformData& PlayManager::monster_skill_table() const {
    return _dM->monsterSkillInformData;
}

// The result screens come with the battle-end flow; until then a won run stops here.

void PlayManager::tutorial_OnClick(int m_target) {
    (void)m_target;
}

DataManager* PlayManager::data_manager() {
    return _dM;
}
CrowdContext* PlayManager::enemy_spawner() {
    // Callers get only the CrowdContext side of the spawner, and null when there is none.
    return _eS.get();
}
int PlayManager::current_chapter_num() const {
    return current_chapter_i.chapter;
}

bool PlayManager::chapter_clear_panel_shown() const {
    const auto* panel = chapter_clear_panel.get();
    return panel && panel->active_self();
}

// Skin and mount choose a list of looks, and the built-in one serves when either is out of range.
// m_look is then checked against the chosen list alone: if that has two entries, look 3 gives an
// empty string, not the built-in launcher.
std::string PlayManager::weapon_sprite(int m_skin, int m_mount, int m_look) const {
    static const std::vector<std::string> kLooks{"robot/weapon_gun", "robot/weapon_rifle",
                                                 "robot/weapon_shotgun", "robot/weapon_launcher"};
    const std::vector<std::string>* looks = &kLooks;
    if (m_skin >= 0 && m_skin < static_cast<int>(sp_weapon_p.size()) && m_mount >= 0 &&
        m_mount < static_cast<int>(sp_weapon_p[m_skin].size()))
        looks = &sp_weapon_p[m_skin][m_mount];
    return m_look >= 0 && m_look < static_cast<int>(looks->size()) ? (*looks)[m_look] : std::string();
}

// The defeat screens come with the battle-end flow; until then the run just stops.

void PlayManager::visit_refs(engine::RefVisitor& v) {
    // Keys repeat the member names, and lists of pools or prefabs are passed whole; renaming a
    // member means deciding whether its key changes too.
    v("variableJoystick", variableJoystick);
    v("cvCam", cvCam);
    v("exp_fill_back", exp_fill_back);
    v("exp_fill", exp_fill);
    v("exp_text", exp_text);
    v("reroll_price_text", reroll_price_text);
    v("boss_ui_obj", boss_ui_obj);
    v("boss_hp_fill", boss_hp_fill);
    v("boss_hp_fill_delay", boss_hp_fill_delay);
    v("indicator_obj", indicator_obj);
    v("indicator_box_obj", indicator_box_obj);
    v("levelupSelectPanel", levelupSelectPanel);
    v("new_artifact_panel", new_artifact_panel);
    v("event_panel", event_panel);
    v("pausePanel", pausePanel);
    v("artifact_detail_panel", artifact_detail_panel);
    v("pause_button", pause_button);
    v("rocketGroup", rocketGroup);
    v("go_rocket_guide_obj", go_rocket_guide_obj);
    v("chapter_clear_panel", chapter_clear_panel);
    v("gameover_revive_panel", gameover_revive_panel);
    v("gameover_result_panel", gameover_result_panel);
    v("gameover_result_panel_bc", gameover_result_panel_bc);
    v("chapter_clear_panel_bc", chapter_clear_panel_bc);
    v("quit_confirm_panel", quit_confirm_panel);
    v("dmg_red_panel", dmg_red_panel);
    v("playerPrefab", playerPrefab);
    v("boxPrefab", boxPrefab);
    v("event_filed_obj_prefab", event_filed_obj_prefab);
    v("medikitPrefabs", medikitPrefabs);
    v("box_ptr", box_ptr);
    v("box_opened_ptr", box_opened_ptr);
    v("medikit_ptr", medikit_ptr);
    v("medikit2_ptr", medikit2_ptr);
    v("ruby_ptr", ruby_ptr);
    v("ruby2_ptr", ruby2_ptr);
    v("ruby_up_ptr", ruby_up_ptr);
    v("ruby2_up_ptr", ruby2_up_ptr);
    v("turret_ptr", turret_ptr);
    v("drone_ptr", drone_ptr);
    v("step_effect_ptr", step_effect_ptr);
    v("target_pos_ptr", target_pos_ptr);
    v("bombarding_group_tr", bombarding_group_tr);
    v("healing_effect_group_tr", healing_effect_group_tr);
    v("e_healing_effect_group_tr", e_healing_effect_group_tr);
    v("e_bullet_group_tr", e_bullet_group_tr);
    v("e_bullet_impact_group_tr", e_bullet_impact_group_tr);
    v("p_bullet_group_tr", p_bullet_group_tr);
    v("p_bullet_m_group_tr", p_bullet_m_group_tr);
    v("p_bullet_i_group_tr", p_bullet_i_group_tr);
    v("player1_obj", player1_obj);
}

}  // namespace chipstorm
