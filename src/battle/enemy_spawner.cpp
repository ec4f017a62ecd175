/*
 * Runs a chapter's waves against a clock and feeds their monsters into the battle. initSpawner
 * starts a wave and resets the clock; from then on late_update advances it and starts each
 * following wave when its time is reached. Each wave is a routine that starts one further routine
 * per monster pack, so packs overlap freely. current_wave is shared by the clock, the routines and
 * the display, and holds the index of the next wave to start.
 */
#include "battle/enemy_spawner.hpp"

#include "battle/play_manager.hpp"
#include "battle/run_rules.hpp"
#include "data/text_format.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

namespace {

// chapter() returns a reference that callers hold on to, so the fallback has to be an object that
// outlives the call.
const chapterInform kNoChapter{};

}  // namespace

const chapterInform& EnemySpawner::chapter() const {
    return _pM ? _pM->current_chapter_i : kNoChapter;
}

bool EnemySpawner::is_normal_chapter() const {
    return _pM && !_pM->boss_chalenge_flag && !(_dM && _dM->myPlayerData.epic_flag);
}

BattleContext* EnemySpawner::battle_context() {
    return _pM;
}

ObjHandle EnemySpawner::robot() const {
    return _pM ? _pM->player1_obj : ObjHandle{};
}

void EnemySpawner::start() {
    if (auto* spr = enemy_spawn_area_spr.get()) {
        const engine::Vec3 c = spr->game_object().transform().position();
        const engine::Vec3 s = spr->game_object().transform().lossy_scale();
        // The area wants half extents: a sprite 10 wide with a scale of 2 reaches 10 * 2 * 0.5 =
        // 10 to each side of its centre.
        const engine::Vec2 size = spr->size();
        set_spawn_area({c.x, c.y}, {size.x * s.x * 0.5f, size.y * s.y * 0.5f});
    }
}

// Y points up here, so the top left corner has the smaller x and the larger y.
void EnemySpawner::set_spawn_area(engine::Vec2 m_centre, engine::Vec2 m_half_size) {
    top_left_pos = {m_centre.x - m_half_size.x, m_centre.y + m_half_size.y, 0};
    bot_right_pos = {m_centre.x + m_half_size.x, m_centre.y - m_half_size.y, 0};
}

engine::Vec3 EnemySpawner::get_monster_spawn_point() {
    engine::Vec2 at;
    if (auto r = robot()) at = {r->transform().position().x, r->transform().position().y};
    const engine::Vec2 p = draw_spawn_point({top_left_pos.x, top_left_pos.y},
                                            {bot_right_pos.x, bot_right_pos.y}, at, engine::random());
    return {p.x, p.y, 0};
}

engine::Vec3 EnemySpawner::get_event_box_spawn_point() {
    engine::Vec3 p = get_monster_spawn_point();
    p.z = -0.5f;
    return p;
}

void EnemySpawner::initSpawner(int m_target_wave) {
    const auto& waves = chapter().waves;
    current_wave = m_target_wave;
    elapsed_timer = 0;
    spawning_flag = true;
    if (current_wave >= 0 && current_wave < static_cast<int>(waves.size())) {
        start_routine(SpawnWave(current_wave));
    } else {
        engine::log_error("initSpawner: no wave " + std::to_string(current_wave));
    }
    current_wave += 1;
    refresh_wave_ui();
}

engine::Routine EnemySpawner::SpawnWave(int m_target_wave) {
    // The wait lets the caller raise current_wave before last_wave is worked out. With 5 waves,
    // starting wave 4 leaves current_wave at 5, and 5 >= 5 marks it as the last; without the wait
    // the test could still see 4.
    co_await engine::next_frame();
    const auto& waves = chapter().waves;
    if (m_target_wave >= static_cast<int>(waves.size())) co_return;
    const auto& packs = waves[m_target_wave].monster_packs;
    const bool last_wave = current_wave >= static_cast<int>(waves.size());
    for (std::size_t i = 0; i < packs.size(); ++i)
        start_routine(SpawnMonster(packs[i], last_wave && i + 1 == packs.size()));
}

// The pack is taken by value because the routine lives across many frames and keeps its own copy
// in the coroutine's state.
engine::Routine EnemySpawner::SpawnMonster(MonsterPack m_pack, bool m_last_flag) {
    co_await engine::wait_seconds(m_pack.spawn_delay);
    for (int made = 0; made < m_pack.spawn_cnt;) {
        // While there is no robot the pack holds its place and looks again every 0.1 s; made is
        // not raised, so no monster of the pack is lost.
        if (!robot()) {
            co_await engine::wait_seconds(0.1f);
            continue;
        }
        create_pack_monster(m_pack.monster_id);
        ++made;
        co_await engine::wait_seconds(m_pack.spawn_interval);
    }
    // Only the last pack of the last wave gets here with the flag set, and it has also waited out
    // the interval after its final monster.
    if (m_last_flag) spawning_flag = false;
}

void EnemySpawner::late_update() {
    // Returning before the clock keeps paused time out of the wave timer.
    if (!_pM || _pM->pause_flag || !_pM->play_flag) return;
    const float dt = time().delta_time();
    wave_clock(dt);
    crowd_late(dt);
}

void EnemySpawner::fixed_update() {
    if (!robot()) return;
    crowd_physics(time().delta_time());
}

void EnemySpawner::wave_clock(float m_dt) {
    const auto& waves = chapter().waves;
    const int wave_count = static_cast<int>(waves.size());
    elapsed_timer += m_dt;
    // The time compared is that of the wave about to start, counted from the start of the one
    // before it. At most one wave starts per call.
    if (current_wave < wave_count && elapsed_timer >= waves[current_wave].wave_time) {
        elapsed_timer = 0;
        const int k = current_wave;
        // The test for 4 has to come first, as every multiple of 4 is also even: waves 4 and 8
        // bring a field object, waves 2, 6 and 10 a box.
        if (k >= 1 && k % 4 == 0) {
            _pM->spawn_field_obj();
        } else if (k >= 1 && k % 2 == 0) {
            _pM->spawn_box();
        }
        start_routine(SpawnWave(k));
        current_wave += 1;
        refresh_wave_ui();

        const int n = current_wave;
        const bool epic = _dM && _dM->myPlayerData.epic_flag;
        // Progress is saved only inside this window. With 20 waves outside epic mode, n from 1 to
        // 17 is saved and the final stretch is not.
        const bool in_window = epic ? (n >= 1 && n <= 29) : (n >= 1 && n < wave_count - 2);
        if (!_pM->boss_chalenge_flag && in_window && _dM) {
            _dM->myPlayerData.player1_data.current_wave = n;
            _dM->savePlayerData();
        }
    }
    refresh_wave_img();
}

void EnemySpawner::refresh_wave_ui() {
    if (_pM && _pM->boss_chalenge_flag) {
        if (auto* img = wave_front_img.get()) img->set_fill_amount(0);
        if (auto* t = wave_text.get()) t->set_text(convert_sec_record(_pM->bc_elapsed_time));
    } else if (auto* t = wave_text.get()) {
        // The namespace is spelled out because the member wave_text hides the function of the same
        // name.
        t->set_text(chipstorm::wave_text(current_wave, static_cast<int>(chapter().waves.size())));
    }
    refresh_wave_img();
}

void EnemySpawner::refresh_wave_img() {
    if (_pM && _pM->boss_chalenge_flag) {
        if (auto* t = wave_text.get()) t->set_text(convert_sec_record(_pM->bc_elapsed_time));
        return;
    }
    auto* img = wave_front_img.get();
    if (!img) return;
    const auto& waves = chapter().waves;
    // After the last wave there is no next time to count towards, so the tiny span drives the
    // ratio past 1 within about a millisecond.
    const float span = current_wave < static_cast<int>(waves.size()) ? waves[current_wave].wave_time : 0.001f;
    img->set_fill_amount(span > 0 ? elapsed_timer / span : 1.0f);
}

void EnemySpawner::visit_refs(engine::RefVisitor& v) {
    v("enemy_spawn_area_spr", enemy_spawn_area_spr);
    v("enemyPrefab", enemyPrefab);
    v("bossPrefab", bossPrefab);
    v("wave_front_img", wave_front_img);
    v("wave_text", wave_text);
}

}  // namespace chipstorm
