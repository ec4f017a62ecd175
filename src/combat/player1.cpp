/*
 * Prepares the robot for a run and keeps its stats, weapon looks, speech bubble and hit flashes in
 * step with the record. initPlayer1 stores the links that the other methods test before use, then
 * has refreshBuff compute the numbers and refreshWeapon choose the sprites. Player1BuffCalc does
 * the arithmetic and writes its results back into this object, which carries the stats itself.
 * Dialog and flashes go on after a wait, so they reach their scene objects through handles that
 * are tested again afterwards.
 */
#include "combat/player1.hpp"

#include <algorithm>

#include "combat/beam.hpp"
#include "combat/bullet_circle.hpp"
#include "combat/drone_rules.hpp"
#include "combat/lightning_arc.hpp"
#include "combat/player1_buff_calc.hpp"
#include "combat/player1_movement.hpp"
#include "combat/player1_rules.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "presentation/accessibility_settings.hpp"

namespace chipstorm {
namespace {

// Bounds the mount number taken from the chipset table. w_index in the header has the same four
// slots, so raising this alone would let refreshWeapon write past its end.
constexpr int weapon_mounts = 4;
constexpr float start_invincible = 3.6f;
constexpr int armour_block_grade = 4;
constexpr float dialog_fade_time = 0.25f;  // the speech bubble fades in and out this fast

}  // namespace

const PlayerData* Player1::record() const {
    return _dM ? &_dM->myPlayerData : nullptr;
}

bool Player1::status_on() const {
    const PlayerData* r = record();
    return r && r->statusOn;
}

bool Player1::running() const {
    return _pM && _pM->play_flag && !_pM->pause_flag;
}

// Without a record the version counts as 0, which yields level 1.
int Player1::get_bernard_first_level() const {
    const PlayerData* r = record();
    return Player1BuffCalc::get_bernard_first_level(r ? r->bernard_version : 0);
}

float Player1::get_grade_amount(int m_option) const {
    if (!_dM || !p1_data) return 0;
    return Player1BuffCalc(*_dM, _dM->myPlayerData, *p1_data).get_grade_amount(m_option);
}

// The order matters: links first, then base types, stats, HP, drones and skin, with the weapon
// sprites last because they depend on bernard_skin.
void Player1::initPlayer1(BattleContext* m_pM, Player1Data* m_player1_data, bool revive_flag) {
    _pM = m_pM;
    _eS = m_pM ? m_pM->enemy_spawner() : nullptr;
    _dM = m_pM ? m_pM->data_manager() : nullptr;
    p1_data = m_player1_data;
    if (!_dM || !p1_data) return;
    p1_data->current_chapter = _pM->current_chapter_num();
    // The snapshot is the record's own run entry (the battle passes it in).
    if (&_dM->myPlayerData.player1_data != p1_data) _dM->myPlayerData.player1_data = *p1_data;
    // The movement part needs the battle before refreshBuff below calls its set_move_speed.
    if (auto* move = _pMove.get()) move->_pM = _pM;
    // Gauges show only for the chipsets this run places.
    if (const WeaponScene* nodes = _pM->weapon_scene())
        for (const ObjHandle& gauge : nodes->turret_progress_images)
            if (auto* g = gauge.get(); g && g->parent()) g->parent()->set_active(false);

    // Each entry starts from its chipset's base type, so the first refresh already
    // takes that type's plus bonus and cool-down formula.
    const auto& chipsets = _dM->chipsetInformData.chipsets;
    // Bounded by both lists, as the live list has a fixed size of 100. A chipset without grade
    // rows keeps the type its entry already had.
    for (std::size_t c = 0; c < chipsets.size() && c < chipset_live_data.size(); ++c)
        if (!chipsets[c].grade_data.empty())
            chipset_live_data[c].chipset_type = chipsets[c].grade_data[0].type;

    Player1BuffCalc calc(*_dM, _dM->myPlayerData, *p1_data);
    // Starting from the bare HP stat makes refreshBuff see the bonuses as growth. With a stat of
    // 200, robot version 2 and no percentage bonus, max_hp goes from 200 to 300 and healing_event
    // receives 100.
    max_hp = calc.stat_value(STAT_ID::HP);
    refreshBuff();
    // Must follow refreshBuff, or the robot would be filled only to the bare stat. From level 2
    // on, unless reviving, the HP already in the run data is kept.
    if (_pM->getLevel() < 2 || revive_flag) p1_data->current_hp = max_hp;
    refreshHP();

    if (auto* move = _pMove.get()) move->alive = true;
    if (auto* anim = _pAnim.get()) anim->set_bool("alive", true);
    invincible_time = start_invincible;
    _pM->drone_hide();
    drone_long_turret_buff = 0;
    target_def_reduce = 0;
    shield_ar_flag = false;
    const PlayerData& player = _dM->myPlayerData;
    // The shield needs the armour drone in the loadout in use and its grade equal to 4. Both flags
    // were cleared just above, so a shield from an earlier call doesn't survive a loadout without
    // that drone.
    for (const int d : calc.current_drones()) {
        const bool graded = d >= 0 && d < static_cast<int>(player.drone_grade.size()) &&
                            player.drone_grade[static_cast<std::size_t>(d)] == armour_block_grade;
        if (d == drone_rules::armour_drone && graded) {
            shield_ar_flag = true;
            shield_ar_timer = armour_recharge;  // ready at the start
        }
    }
    if (auto* blades = drone_circle_p.get()) blades->set_active(false);
    place_drones(calc.current_drones());
    // A negative skin becomes 0 because the value is cast to an unsigned child index below and in
    // refreshWeapon.
    bernard_skin = std::max(player.current_skin, 0);
    // The flame cone rides on the main gun's current look.
    if (auto* cone = flame_thrower_p.get(); cone && !weapon_trs.empty() && weapon_trs[0].get()) {
        engine::GameObject* mount = weapon_trs[0].get();
        // Walks from the mount to the skin's child and then to the look's child, stopping at the
        // deepest one that exists. A mount without such children carries the cone itself.
        engine::GameObject* at = mount;
        if (static_cast<std::size_t>(bernard_skin) < mount->child_count()) {
            at = &mount->child(static_cast<std::size_t>(bernard_skin));
            if (static_cast<std::size_t>(w_index[0]) < at->child_count())
                at = &at->child(static_cast<std::size_t>(w_index[0]));
        }
        cone->set_parent(at);
        cone->transform().set_local_position({0, 0, 0});
    }
    refresh_bernard_skin();
    refreshWeapon();
}

// Runs again whenever stats may have changed. Max HP and healing come first, then the derived
// stats, and only then the speed, live weapon values, cone, gauges and orbiting bullets, which
// follow from them.
void Player1::refreshBuff() {
    if (!_dM || !p1_data) return;
    Player1BuffCalc calc(*_dM, _dM->myPlayerData, *p1_data);
    // Kept to tell growth from loss: a rise from 200 to 230 passes 30 to healing_event, while a
    // fall changes max_hp here and leaves current_hp alone.
    const float old_max_hp = max_hp;
    max_hp = calc.get_max_hp();
    if (auto* fill = hp_fill.get())
        fill->material().instance().set_float("_Steps", player1_rules::hp_steps(max_hp));
    // Growth heals with the heal bonus in force before this refresh.
    if (max_hp > old_max_hp) {
        healing_event(max_hp - old_max_hp);
        refreshHP();
    }
    calc.refresh_stats(*this);
    if (auto* move = _pMove.get()) move->set_move_speed();
    // This object is passed twice, first as the stats that refresh_stats has just written, then as
    // the circle bullet state to fill. Swapping the two calls would build weapon values from the
    // previous stats.
    calc.refreshChipsetLiveData(*this, chipset_live_data, *this);
    refresh_flame_cone();
    refresh_gauges();
    refreshCircleBullet();
}

// Adds up the run levels of the chipsets sharing a mount and picks the mount's look from the
// total. Two chipsets at levels 2 and 3 on mount 0 give 5, and get_weapon_sprite_index(5) becomes
// w_index[0].
void Player1::refreshWeapon() {
    if (!_dM || !p1_data) return;
    std::vector<int> totals(weapon_mounts, 0);
    const auto& chipsets = _dM->chipsetInformData.chipsets;
    // The table and the run's level list may differ in length, so only indexes present in both are
    // visited.
    const int count =
        std::min(static_cast<int>(chipsets.size()), static_cast<int>(p1_data->chipset_level.size()));
    for (int c = 0; c < count; ++c) {
        const int level = p1_data->chipset_level[static_cast<std::size_t>(c)];
        const int mount = chipsets[static_cast<std::size_t>(c)].weapon;
        // An unpicked chipset, a mount number outside 0 to 3 or a chipset the run refused adds
        // nothing to a total.
        if (level > 0 && mount >= 0 && mount < weapon_mounts && placeable(c))
            totals[static_cast<std::size_t>(mount)] += level;
    }
    for (int m = 0; m < weapon_mounts && m < static_cast<int>(weapon_trs.size()); ++m) {
        auto* mount = weapon_trs[static_cast<std::size_t>(m)].get();
        if (!mount) continue;
        const int total = totals[static_cast<std::size_t>(m)];
        mount->set_active(total > 0);
        // A hidden mount keeps its last w_index, since no look can be derived from a total of 0.
        if (total <= 0) continue;
        w_index[static_cast<std::size_t>(m)] = player1_rules::get_weapon_sprite_index(total);
        // The look index is already stored at this point, so it stays current even when the mount
        // has no child for this skin.
        if (static_cast<std::size_t>(bernard_skin) >= mount->child_count()) continue;
        engine::GameObject& skin = mount->child(static_cast<std::size_t>(bernard_skin));
        if (auto* sprite = skin.get_component<engine::SpriteRenderer>())
            sprite->set_sprite(_pM->weapon_sprite(bernard_skin, m, w_index[static_cast<std::size_t>(m)]));
        // On mount 1 the animator runs only for skin 0 with a look index of 3 or more; otherwise
        // it is disabled, leaving the sprite set above in place.
        if (m == 1)
            if (auto* anim = skin.get_component<engine::Animator>())
                anim->set_enabled(w_index[1] >= 3 && bernard_skin == 0);
    }
    // The eyes of the current skin appear from level 25 on.
    if (auto* eyes = eye_pos_tr.get(); eyes && static_cast<std::size_t>(bernard_skin) < eyes->child_count())
        eyes->child(static_cast<std::size_t>(bernard_skin)).set_active(_pM->getLevel() > 24);
    // Every beam is switched off here, whatever its mount, so a beam in use has to be activated
    // again after a refresh.
    for (const auto& b : beams)
        if (auto* beam = b.get()) beam->game_object().set_active(false);
}

// Leaves one child active per mount, or none if the skin number lies beyond its children.
void Player1::refresh_bernard_skin() {
    for (const ObjHandle& mount_h : weapon_trs) {
        auto* mount = mount_h.get();
        if (!mount) continue;
        for (std::size_t i = 0; i < mount->child_count(); ++i)
            mount->child(i).set_active(static_cast<int>(i) == bernard_skin);
    }
}

// Raises only the run level. Stats and sprites follow when refreshBuff and refreshWeapon next run.
void Player1::AddChipset(int m_chipset) {
    if (p1_data && m_chipset >= 0 && m_chipset < static_cast<int>(p1_data->chipset_level.size()))
        p1_data->chipset_level[static_cast<std::size_t>(m_chipset)] += 1;
}

void Player1::game_over_event() {
    if (_pM) _pM->gameover_event();
}

// Shows one line in the bubble, which is the text's parent or, without one, the text object
// itself. Without a canvas group the line appears at once and nothing here hides it.
void Player1::player_dialog(const std::string& m_text, float m_show_time, float m_delay) {
    auto* text = dialog_text.get();
    if (!text) return;
    engine::GameObject* bubble = text->game_object().parent();
    if (!bubble) bubble = &text->game_object();
    bubble->set_active(true);
    text->set_text(m_text);
    // A line stays for at least one second. With a show time of 0.4 and a delay of 2, the fade in
    // starts at 2 seconds and the fade out at 3.
    const float hide_at = std::max(m_show_time, 1.0f) + m_delay;
    if (auto* group = bubble->get_component<engine::CanvasGroup>()) {
        // Stops a fade still running from an earlier line, which would otherwise go on changing
        // the alpha after it is reset to 0.
        engine::kill_tweens(*bubble);
        group->set_alpha(0);
        // The delayed calls may fire after the bubble is gone, so they capture a handle and test
        // it instead of keeping the raw pointer.
        engine::Handle<engine::CanvasGroup> g = group->handle_as<engine::CanvasGroup>();
        const auto fade = [g](float m_to) {
            auto* c = g.get();
            if (!c) return;
            engine::tween_float(
                c->game_object(), [g] { return g.get() ? g.get()->alpha() : 0.0f; },
                [g](float a) {
                    if (auto* cg = g.get()) cg->set_alpha(a);
                },
                m_to, dialog_fade_time);
        };
        invoke([fade] { fade(1); }, m_delay);
        invoke([fade] { fade(0); }, hide_at);
    }
}

// Plays the front line of the chapter's start or end dialog, waits it out and starts itself again
// until the list is empty. Bad chapter or dialog numbers end it silently.
engine::Routine Player1::next_dialog_play(bool m_start_flag) {
    co_await engine::wait_seconds(0.1f);
    if (!_dM || !_dM->gameInform || !_dM->chapterInformData || !_pM) co_return;
    const auto& chapters = _dM->chapterInformData->chapters;
    const int chapter = _pM->current_chapter_num();
    if (chapter < 0 || chapter >= static_cast<int>(chapters.size())) co_return;
    const auto& inform = chapters[static_cast<std::size_t>(chapter)];
    const int number = m_start_flag ? inform.start_dialog : inform.end_dialog;
    auto& dialogs = _dM->gameInform->dialog_data;
    if (number < 0 || number >= static_cast<int>(dialogs.size())) co_return;
    auto& lines = dialogs[static_cast<std::size_t>(number)].d_texts;
    if (lines.empty()) co_return;
    // Each line plays once until the tables are read again.
    const DialogTextInform line = lines.front();
    // The line was copied beforehand because erasing shifts the list, and a reference to the front
    // would then no longer mean this line.
    lines.erase(lines.begin());
    const auto& texts = _dM->uILanguageData.dialog;
    const std::string text = line.id >= 0 && line.id < static_cast<int>(texts.size())
                                 ? texts[static_cast<std::size_t>(line.id)]
                                 : "";
    player_dialog(text, line.show_time, line.delay_time);
    // Leaves room for the fade out: with a show time of 3 and a delay of 0.5 the fade starts at
    // 3.5, ends at 3.75, and the routine resumes at 4.1 seconds.
    co_await engine::wait_seconds(line.show_time + line.delay_time + 0.6f);
    if (lines.empty()) co_return;
    if (auto* text_c = dialog_text.get())
        if (auto* bubble = text_c->game_object().parent()) bubble->set_active(false);
    start_routine(next_dialog_play(m_start_flag));
}

engine::Routine Player1::SwitchColor() {
    const auto* settings = scene().service<AccessibilitySettings>();
    const engine::Color flash = flash_color(settings, {1.0f, 0.0f, 0.0f, 1.0f}, engine::Color::white());
    if (auto* body = my_sprite_r.get()) body->set_color(flash);
    // Real time is used so that the flash ends on schedule even while game time is slowed or
    // stopped.
    co_await engine::wait_real_seconds(0.1f);
    if (auto* body = my_sprite_r.get()) body->set_color(engine::Color::white());
}

// Shows the red damage panel for a tenth of a real second, with its colour adjusted by the
// accessibility settings, then puts back the colour read at the start.
engine::Routine Player1::SwitchColorCrt() {
    if (!_pM) co_return;
    ObjHandle panel = _pM->dmg_red_panel;
    auto* shown = panel.get();
    auto* image = shown ? shown->get_component<engine::Image>() : nullptr;
    const engine::Color full = image ? image->color() : engine::Color::white();
    if (image)
        image->set_color(
            flash_color(scene().service<AccessibilitySettings>(), full, {full.r, full.g, full.b, 0.0f}));
    if (auto* p = panel.get()) p->set_active(true);
    co_await engine::wait_real_seconds(0.1f);
    if (auto* p = panel.get()) p->set_active(false);
    // The raw image pointer is used after the wait only if the panel it belongs to still exists.
    if (image && panel) image->set_color(full);
}

// Hands each template part to the visitor under its field name. A new part needs its own entry to
// be reached; run state such as m_nearestEnemy is not listed.
void Player1::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("_pMove", _pMove);
    m_visitor("_pAnim", _pAnim);
    m_visitor("weapon_trs", weapon_trs);
    m_visitor("weapon0_sprite", weapon0_sprite);
    m_visitor("my_sprite_r", my_sprite_r);
    m_visitor("life_stolen_particle", life_stolen_particle);
    m_visitor("in_healing_field_effect_obj", in_healing_field_effect_obj);
    m_visitor("invincible_effect_obj", invincible_effect_obj);
    m_visitor("blind_obj", blind_obj);
    m_visitor("terrarium_effect_obj", terrarium_effect_obj);
    m_visitor("step_pos_tr", step_pos_tr);
    m_visitor("eye_pos_tr", eye_pos_tr);
    m_visitor("event_medi_ptr", event_medi_ptr);
    m_visitor("dialog_text", dialog_text);
    m_visitor("hp_text", hp_text);
    m_visitor("hp_fill", hp_fill);
    m_visitor("hp_fill_delay", hp_fill_delay);
    m_visitor("beams", beams);
    m_visitor("tesla_lightnings", tesla_lightnings);
    m_visitor("sonic_boom_b", sonic_boom_b);
    m_visitor("bullet_circle_p", bullet_circle_p);
    m_visitor("drone_circle_p", drone_circle_p);
    m_visitor("flame_thrower_p", flame_thrower_p);
    m_visitor("spiky_circle_pos_p", spiky_circle_pos_p);
    m_visitor("drone_circle_pos_p", drone_circle_pos_p);
    m_visitor("drone_place_trs", drone_place_trs);
}

}  // namespace chipstorm
