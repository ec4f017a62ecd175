/*
 * Plays whole runs on a headless app and reports each one as a line. run_loop builds the scene and
 * the bot, steps frames until a battle starts, samples it until the lobby is back, then fills a
 * LoopRunLine and hands it to the callback. The runs share one app, bot and record, so each starts
 * from the battery, currency and progress the one before it left. A failed set-up, or a wait in
 * which no battle starts, ends the loop with 1.
 */
#include "lobby/loop_play.hpp"

#include <chrono>
#include <cmath>
#include <random>

#include "battle/enemy_spawner.hpp"
#include "battle/play_manager.hpp"
#include "data/data_manager.hpp"
#include "lobby/game_scene.hpp"
#include "lobby/loop_bot.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/base/json.hpp"
#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace chipstorm {

namespace {

// Game time advances by this fixed step however long a frame takes to compute, which lets frame
// counts stand for battle time.
constexpr float kFrame = 1.0f / 60.0f;
// The lobby with nothing left to start a run with.
constexpr int kIdleFrames = 120 * 60;

// Divided last, so the number prints with no more digits than asked.
double round_to(double m_value, double m_per_unit) {
    // With 100 per unit, 12.3456 becomes 1235 and then 12.35.
    return std::round(m_value * m_per_unit) / m_per_unit;
}

// A private folder for a fresh record, removed with this object.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::random_device rd;
        // The random number keeps processes running side by side out of each other's folder.
        path = std::filesystem::temp_directory_path() / ("chipstorm-play-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

std::string LoopRunLine::to_json() const {
    engine::Json j;
    j["run"] = run;
    j["chapter"] = chapter;
    j["mode"] = mode;
    j["result"] = result;
    j["waves"] = waves;
    j["level"] = level;
    j["minutes"] = round_to(minutes, 100);
    j["datachips"] = datachips;
    j["rubies"] = rubies;
    j["revives"] = revives;
    j["chapter_progress"] = {{"latest", latest_chapter}, {"best_wave", latest_best_wave}};
    j["battery"] = battery;
    j["wall_seconds"] = round_to(wall_seconds, 1000);
    return j.dump();
}

int run_loop(const LoopPlayOptions& m_options, const std::function<void(const LoopRunLine&)>& m_line) {
    // Declared before the app, so it is destroyed after it: the folder outlives everything that
    // saves into it.
    std::optional<ScratchFolder> scratch;
    if (!m_options.data) scratch.emplace();
    engine::HeadlessApp::Options app_options;
    app_options.seed = m_options.seed;
    app_options.save_folder = m_options.data ? *m_options.data : scratch->path;
    if (!m_options.resources.empty()) app_options.resources_root = m_options.resources;
    engine::HeadlessApp app(app_options);
    engine::install_headless_audio(app.scene());
    engine::ui_input_system(app.scene());
    app.input().set_screen_size({1080, 1920});  // a phone held upright
    if (!m_options.prefabs) return 1;
    auto made = build_game_scene(app.scene(), *m_options.prefabs);
    if (!made) {
        engine::log_error(made.error().text());
        return 1;
    }
    LoopBot bot(app.scene());
    MurvaneManager* lobby = bot.lobby();
    PlayManager* pm = lobby ? lobby->pM.get() : nullptr;
    if (!pm || !lobby->dM) return 1;
    // A reference to the live record, so the reads below see each change as the frames run.
    const PlayerData& rec = lobby->dM->myPlayerData;
    // Minutes to frames: the default 40 minutes come to about 144000.
    const int max_run_frames = static_cast<int>(m_options.max_run_minutes * 60 / kFrame);

    for (int run = 1; run <= m_options.runs; ++run) {
        const auto wall_start = std::chrono::steady_clock::now();
        LoopRunLine line;
        line.run = run;
        const auto step = [&] {
            bot.begin_frame(app.input());
            app.step_frames(1, kFrame);
        };
        // Up to 7200 frames, two minutes of game time, for the bot to get a run going from the
        // lobby.
        int idle = 0;
        while (!pm->player1_obj && idle++ < kIdleFrames) step();
        if (!pm->player1_obj) {
            line.result = "no_battery";
        } else {
            line.mode = rec.epic_flag ? "epic" : "normal";
            line.chapter = rec.epic_flag ? rec.current_epic : rec.current_chapter;
            int frames = 0;
            // Starting values in case no result panel ever shows; the differences below then cover
            // the whole run.
            int datachip_at_result = rec.datachip;
            int ruby_at_result = rec.ruby;
            bool result_seen = false;
            bool revived = false;
            bool clear = false;
            // The robot goes 1.5 s after a death; the run lasts until the lobby is back.
            const auto in_lobby = [&] {
                const auto* main = lobby->mainPanel.get();
                const auto* play = lobby->playPanel.get();
                return main && main->active_in_hierarchy() && !(play && play->active_in_hierarchy());
            };
            while (!in_lobby()) {
                if (frames++ > max_run_frames) {
                    line.result = "timeout";
                    pm->quit_confirm_yes();
                    break;
                }
                // The flag stays set after a revival, so revived makes it count once.
                if (rec.player1_data.revive_flag && !revived) {
                    revived = true;
                    ++line.revives;
                }
                // Latched, so a clear still counts if the flag drops before the lobby returns.
                clear = clear || pm->clear_flag;
                // Once the result has been seen and play has stopped, the last wave and level are
                // kept instead of being read from a battle that is being put away.
                if (pm->play_flag || !result_seen) {
                    line.waves = pm->_eS ? pm->_eS->current_wave : 0;
                    line.level = pm->getLevel();
                }
                if (!result_seen && pm->result_panel_shown()) {
                    // Taken before the next step lets the bot collect: 500 datachips here and 620
                    // back in the lobby report 120.
                    result_seen = true;
                    datachip_at_result = rec.datachip;
                    ruby_at_result = rec.ruby;
                }
                step();
            }
            // Counts each frame until the lobby is back, result screen included: 5400 frames are
            // 1.5 minutes.
            line.minutes = frames * kFrame / 60.0;
            // A timeout has already filled the result and keeps it.
            if (line.result.empty()) line.result = clear ? "clear" : "defeat";
            line.datachips = rec.datachip - datachip_at_result;
            line.rubies = rec.ruby - ruby_at_result;
        }
        line.latest_chapter = lobby->dM->get_latest_opened_chapter();
        line.latest_best_wave = rec.chapter_opened[static_cast<std::size_t>(line.latest_chapter)];
        line.battery = rec.battery;
        line.wall_seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        m_line(line);
        // Later runs would share the same record and find no battery either, so the loop stops
        // after reporting this one.
        if (line.result == "no_battery") return 1;
    }
    return 0;
}

}  // namespace chipstorm
