/*
 * Plays one whole battle without a window and turns what it leaves behind into a SimResult and a
 * line of JSON. run_sim builds the app, the data manager and the battle world, prepares the player
 * record, then loops: check for the end, answer a pausing panel, steer, step one frame, take
 * samples. Panels and stick come before the step, so they act on the state the previous frame
 * left. After the loop the counters are copied out and hashed; leaving the battle comes last,
 * because the copying reads the live play manager and player record.
 */
#include "battle/battle_sim.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>

#include "battle/battle_bot.hpp"
#include "battle/battle_scenario.hpp"
#include "combat/battle_layers.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "data/identifiers.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/base/json.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace chipstorm {

namespace {

// The samples in run_sim count frames, 60 to a second and 3600 to a minute, so a change here means
// changing those numbers too.
constexpr float kFrame = 1.0f / 60.0f;
// Three seconds: the longest a won run goes on for rubies that are still active.
constexpr int kRubyLandingFrames = 180;

bool rubies_on_field(PlayManager& m_pm) {
    // The pool test sits in the loop condition, so an unset ruby pool counts as having nothing on
    // the field.
    for (const ObjHandle& pool : {m_pm.ruby_ptr, m_pm.ruby2_ptr})
        for (std::size_t i = 0; pool && i < pool->child_count(); ++i)
            if (pool->child(i).active_self()) return true;
    return false;
}

// FNV-1a over the bytes of what a run leaves behind.
class StateHash {
public:
    // Bytes are mixed in one after another, so the order of the add calls is part of the result.
    void add(const void* m_data, std::size_t m_size) {
        const auto* p = static_cast<const unsigned char*>(m_data);
        for (std::size_t i = 0; i < m_size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& m_value) {
        // Hashes the object's own memory, which suits plain numbers and vectors; a container or
        // pointer would add addresses, and those can differ between equal runs.
        add(&m_value, sizeof m_value);
    }
    [[nodiscard]] std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

std::string SimResult::to_json() const {
    engine::Json j;
    j["result"] = result;
    j["waves"] = waves;
    j["level"] = level;
    j["kills"] = kills;
    j["kills_by_minute"] = kills_by_minute;
    // Rounds to thousandths: a boss after 18001 frames came at 300.01667 s and is written as
    // 300.017. The -1 for no boss passes through unchanged.
    j["boss_seconds"] = std::round(static_cast<double>(boss_seconds) * 1000.0) / 1000.0;
    j["kills_before_boss"] = kills_before_boss;
    j["exp"] = exp;
    j["rubies"] = rubies;
    j["hp"] = hp;
    j["max_hp"] = max_hp;
    j["lowest_hp"] = lowest_hp;
    j["sim_seconds"] = std::round(static_cast<double>(sim_seconds) * 1000.0) / 1000.0;
    j["frames"] = frames;
    j["choices"] = choices.levelups;
    j["rerolls"] = choices.rerolls;
    engine::Json events = engine::Json::array();
    for (const auto& [event, choice] : choices.events) events.push_back({event, choice});
    j["events"] = events;
    j["artifacts"] = artifacts;
    j["state_hash"] = state_hash;
    engine::Json used = engine::Json::object();
    for (int t = 0; t < SkillTally::type_count; ++t) {
        const SkillTally::Entry& e = skills.by_type[t];
        const std::string_view name = skill_type_name(t);
        // A skill that was used but never hurt the robot is still listed, with dmg 0.
        if (name.empty() || (e.used == 0 && e.dmg == 0)) continue;
        used[std::string(name)] = {{"used", e.used}, {"dmg", e.dmg}};
    }
    j["skills"] = used;
    // Set before the loop so the key is there even when no damage was dealt; drones and turrets do
    // the same.
    j["damage"] = engine::Json::object();
    for (const auto& [type, dmg] : damage) j["damage"][type] = dmg;
    j["drones"] = engine::Json::object();
    for (const auto& [id, v] : drones)
        j["drones"][std::to_string(id)] = {{"damage", v.first}, {"healing", v.second}};
    j["turrets"] = engine::Json::object();
    for (const auto& [name, v] : turrets) j["turrets"][name] = {{"damage", v.first}, {"healing", v.second}};
    j["wall_seconds"] = std::round(wall_seconds * 1000.0) / 1000.0;
    return j.dump();
}

SimResult run_sim(const SimOptions& m_options) {
    // Taken before the set-up, so wall_seconds includes loading the tables and building the world.
    const auto wall_start = std::chrono::steady_clock::now();
    engine::HeadlessApp::Options app_options;
    app_options.seed = m_options.seed;
    if (!m_options.resources.empty()) app_options.resources_root = m_options.resources;
    engine::HeadlessApp app(app_options);
    DataManager dm(engine::Resources(app_options.resources_root), engine::make_memory_store());
    dm.LoadStaticData();
    if (m_options.player_record) {
        dm.myPlayerData = *m_options.player_record;
        dm.myPlayerData.player1_data = Player1Data{};  // a new run, not the stored one's resumption
    }
    dm.myPlayerData.epic_flag = m_options.epic;
    // The chapter number goes to the field of the chosen mode; the other field keeps what the
    // record had.
    if (m_options.epic) {
        dm.myPlayerData.current_epic = m_options.chapter;
    } else {
        dm.myPlayerData.current_chapter = m_options.chapter;
    }
    BattleScenarioOptions scenario;
    scenario.prefabs = m_options.prefabs;
    BattleScenario battle(app.scene(), dm, scenario);
    if (m_options.shot_lookup) engine::PhysicsWorld::of(app.scene()).set_shot_lookup(*m_options.shot_lookup);
    PlayManager& pm = battle.play_manager();
    EnemySpawner& es = battle.spawner();
    const SimBotPolicy policy = SimBotPolicy::load(engine::Resources(app_options.resources_root));
    // The drones are written to the player record before initPlay, while the chipset picks are
    // applied through the play manager after it.
    if (!m_options.drones.empty()) apply_drones(dm.myPlayerData, m_options.drones);
    pm.initPlay(false, false, false);
    if (!m_options.chipsets.empty()) apply_chipsets(pm, dm, m_options.chipsets);

    std::optional<std::ofstream> record;
    if (m_options.record) record.emplace(*m_options.record);
    BattleBot bot(policy.steer);
    // The counter belongs to the player record and may start above zero, so kills are differences:
    // 500 here and 620 at the end give 120.
    const int kills_before = dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT];
    // The added half rounds to the nearest frame, as the float division can land just below it:
    // 1200 s gives 72000.
    const int max_frames = static_cast<int>(m_options.max_seconds / kFrame + 0.5f);

    SimResult out;
    int after_clear = 0;
    std::vector<int> kills_by_second;  // so far, for the minute before the first boss
    // The exits stand before the step, so after a break frames is still the number of steps
    // simulated.
    for (out.frames = 0; out.frames < max_frames; ++out.frames) {
        if (!pm.player1_obj) break;
        if (pm.clear_flag) {
            // A won run's rubies fly to the robot; let them land before the count.
            if (after_clear++ >= kRubyLandingFrames || !rubies_on_field(pm)) break;
        } else if (!pm.play_flag) {
            break;
        }
        // The panels that stop the battle are answered by the policy, as a player would.
        if (pm.pause_flag && !policy.act(pm, out.choices) && !pm.levelup_shown()) pm.set_pause(false);
        if (m_options.bot) app.input().set_stick(pm.clear_flag ? engine::Vec2{} : bot.stick(pm));
        app.step_frames(1, kFrame);
        // The counter rises at the end of the loop, so frames + 1 is the steps done. A run of 90 s
        // gets one entry; an unfinished minute adds none.
        if ((out.frames + 1) % 3600 == 0)
            out.kills_by_minute.push_back(dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT] -
                                          kills_before);
        const int kills_now = dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT] - kills_before;
        // Entry i holds the kills up to the end of second i + 1.
        if ((out.frames + 1) % 60 == 0) kills_by_second.push_back(kills_now);
        if (out.boss_seconds < 0 && !pm.boss_obj.empty()) {
            out.boss_seconds = static_cast<float>(out.frames + 1) * kFrame;
            const std::size_t s = kills_by_second.size();
            // Entry s - 61 is the total at the end of second s - 60. A boss at 300.5 s finds s =
            // 300 and subtracts entry 239, the total after 240 s. With s at 60 the minute reaches
            // back to the start, so nothing is subtracted.
            if (s >= 60) out.kills_before_boss = kills_now - (s > 60 ? kills_by_second[s - 61] : 0);
        }
        const float hp_now = dm.myPlayerData.player1_data.current_hp;
        // The first frame sets the value outright; otherwise the initial 0 would already be the
        // lowest.
        if (out.frames == 0 || hp_now < out.lowest_hp) out.lowest_hp = std::max(0.0f, hp_now);
        // Written after the step, so the line with t 0 shows the state one frame into the run.
        if (record && out.frames % 60 == 0) {
            engine::Json line;
            const engine::Vec3 at = pm.player1_obj ? pm.player1_obj->transform().position() : engine::Vec3{};
            line["t"] = out.frames / 60;
            line["x"] = at.x;
            line["y"] = at.y;
            line["hp"] = dm.myPlayerData.player1_data.current_hp;
            line["wave"] = es.current_wave;
            line["monsters"] = std::count_if(es.spawned_enemy.begin(), es.spawned_enemy.end(),
                                             [](const auto& h) { return h.get() != nullptr; });
            line["bosses"] = pm.boss_obj.size();
            *record << line.dump() << "\n";
        }
    }
    // A reference into the live record, not a copy, so it is read before leave_battle.
    const Player1Data& snap = dm.myPlayerData.player1_data;
    // The order matters: a clear counts even if the robot is gone by then, and timeout is left for
    // a battle still in play at the frame limit.
    out.result = pm.clear_flag                                         ? "clear"
                 : (!pm.play_flag || !pm.player1_obj || snap.die_flag) ? "defeat"
                                                                       : "timeout";
    out.waves = es.current_wave;
    out.level = pm.getLevel();
    out.kills = dm.myPlayerData.achieve_current_cnt[ACHIEVE_ID::KILL_ENEMY_CNT] - kills_before;
    out.exp = snap.exp;
    out.rubies = snap.got_ruby;
    out.hp = std::max(0.0f, snap.current_hp);  // a lethal hit takes the record below zero
    out.sim_seconds = static_cast<float>(out.frames) * kFrame;
    out.skills = pm.skill_tally;
    out.artifacts = snap.artifact_list;
    if (const Player1* p1 = pm._player1.get()) out.max_hp = p1->max_hp;

    StateHash hash;
    hash.add(out.frames);
    hash.add(out.exp);
    // Hashed before clamping, so two defeats that both report 0 hp still differ if one ended at -3
    // and the other at -8.
    hash.add(snap.current_hp);
    hash.add(out.kills);
    hash.add(out.waves);
    hash.add(pm.field_ruby_cnt);
    for (const SkillTally::Entry& e : out.skills.by_type) {
        hash.add(e.used);
        hash.add(e.dmg);
    }
    if (pm.player1_obj) hash.add(pm.player1_obj->transform().position());
    for (const int id : out.choices.levelups) hash.add(id);
    for (const int a : out.artifacts) hash.add(a);
    for (const auto& h : es.spawned_enemy) {
        if (const EnemyMonster* m = h.get()) {
            hash.add(m->transform().position());
            hash.add(m->current_hp);
        }
    }
    for (const auto& [type, dmg] : pm.dealt_by_type) {
        hash.add(type);
        hash.add(dmg);
    }
    for (const auto* by : {&pm.dealt_by_drone, &pm.healed_by_drone, &pm.healed_by_turret})
        for (const auto& [id, amount] : *by) {
            hash.add(id);
            hash.add(amount);
        }
    out.state_hash = hash.value();
    out.damage = dealt_by_type_name(pm.dealt_by_type);
    // Two passes fill one entry per drone. A missing entry starts with zeros, so a drone that only
    // healed reports 0 damage.
    for (const auto& [id, dmg] : pm.dealt_by_drone) out.drones[id].first = dmg;
    for (const auto& [id, healed] : pm.healed_by_drone) out.drones[id].second = healed;
    // Walks the ids as a range, so the turret types must stay contiguous between these two.
    for (int t = CHIPSET_TYPE::TURRET_RIFLE; t <= CHIPSET_TYPE::TURRET_HEALING; ++t) {
        const auto dealt = pm.dealt_by_type.find(t);
        const auto healed = pm.healed_by_turret.find(t);
        if (dealt == pm.dealt_by_type.end() && healed == pm.healed_by_turret.end()) continue;
        out.turrets[chipset_type_name(t)] = {dealt == pm.dealt_by_type.end() ? 0 : dealt->second,
                                             healed == pm.healed_by_turret.end() ? 0 : healed->second};
    }
    pm.leave_battle();
    out.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return out;
}

}  // namespace chipstorm
