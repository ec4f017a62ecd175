// The desktop game: the game scene, or with --showcase the component showcase
// built from resources/prefabs/showcase.json.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "bot_mode.hpp"
#include "game_start.hpp"
#include "lobby/game_components.hpp"
#include "platform/base/huge_pages.hpp"
#include "platform/base/log.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"
#include "platform/core/launch_clock.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/ui/ui_input_system.hpp"
#include "play_chapter.hpp"
#include "showcase.hpp"

namespace {

// Accepts sizes such as 540x960 or 540X960, each side from 16 to 8192 inclusive. Anything else
// gives nullopt: "540" yields one value instead of three, and "8x960" has too small a width.
std::optional<engine::PixelSize> parse_size(const std::string& text) {
    engine::PixelSize size;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &size.width, &x, &size.height) != 3 || (x != 'x' && x != 'X') ||
        size.width < 16 || size.height < 16 || size.width > 8192 || size.height > 8192) {
        return std::nullopt;
    }
    return size;
}

// Three decimals, so 0.11 becomes "0.110 s"; snprintf cuts the text at the buffer's size and
// cannot overrun it.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

// "window 0.110 s, first frame 0.320 s, ready 0.720 s after launch; first frame 0.210 s after the window
// opened"
std::string launch_line(const engine::SdlApp& app) {
    const auto& launch = app.launch_times();
    std::string line = "window " + seconds(launch.window) + ", first frame " + seconds(launch.first_frame);
    // The ready time is optional, and its part of the sentence is left out when there is none.
    if (const auto ready = engine::ready_seconds()) line += ", ready " + seconds(*ready);
    return line + " after launch; first frame " + seconds(app.startup_seconds()) + " after the window opened";
}

}  // namespace

int main(int argc, char** argv) {
    // Done before anything else so that the allocations that follow come after it.
    engine::back_heap_with_huge_pages();
    CLI::App cli{"chipstorm: a top-down survival shooter"};
    std::string resources = engine::Resources::default_root().string();
    std::string screenshot;
    float after = 1.0f;
    std::string size_text;
    // Optional because 0 has to stay usable as a chapter number: having a value, not being
    // non-zero, is what selects the battle.
    std::optional<int> chapter;
    bool showcase = false;
    bool frame_stats = false;
    cli.add_option("--resources", resources, "resources folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", screenshot, "render, write the window to this PNG and exit");
    cli.add_option("--after", after, "seconds of frames before the screenshot")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--size", size_text, "window size WxH, e.g. 540x960");
    cli.add_option("--play-chapter", chapter, "start a chapter's battle");
    int pad_type = 1;
    cli.add_option("--pad-type", pad_type,
                   "with --play-chapter: joystick mode, 0 floating invisible, 1 floating, 2 fixed")
        ->check(CLI::Range(0, 2));
    std::string chipsets;
    cli.add_option("--chipsets", chipsets,
                   "with --play-chapter: the loadout, CHIPSET:LEVEL[:GRADE],... or 'all'");
    std::string drones;
    cli.add_option("--drones", drones, "with --play-chapter: the drone loadout, ID:GRADE:LEVEL,...");
    cli.add_flag("--showcase", showcase, "open the component showcase instead of the game");
    cli.add_flag("--frame-stats", frame_stats,
                 "at exit, print the start-up time and the median / p95 / p99 frame times (F3 shows them, F4 "
                 "logs and restarts them)");
    // The options below write straight into this struct. Those parsed into separate variables,
    // such as the chapter and the loadouts, are copied into it later.
    chipstorm::PlayChapterOptions play;
    cli.add_option("--language", play.language, "with --play-chapter: en, ko or jp");
    cli.add_option("--bernard-version", play.bernard_version,
                   "with --play-chapter: the robot's body version");
    cli.add_option("--artifacts", play.artifacts, "with --play-chapter: artifacts carried from the start")
        ->delimiter(',');
    cli.add_option("--open", play.open, "with --play-chapter: artifact, event, pause, pause1 or pause2");
    // Takes effect only in the normal game: with --showcase or --play-chapter no bot is installed.
    // The IsMember check on --end-screen already limits the names to those install_bot accepts.
    bool bot = false;
    std::string end_screen;
    cli.add_flag("--bot", bot,
                 "the seeded bot plays the game through the lobby's buttons, as the headless tools do");
    cli.add_option("--end-screen", end_screen,
                   "with --bot: bring up the 'death' or 'clear' screen in the first run")
        ->check(CLI::IsMember({"death", "clear"}));
    // The macro returns from main itself on --help or a bad option, so nothing below runs then and
    // no window is opened.
    CLI11_PARSE(cli, argc, argv);
    // Kept where the player's data is, so a report can come with the log.
    engine::set_log_file(engine::default_data_dir() / "chipstorm.log", 1024 * 1024);

    engine::AppOptions options;
    options.resources = resources;
    if (!size_text.empty()) {
        // The size is checked here, before the window is opened, so a bad one ends with code 2 and
        // a message quoting the text. Without --size the field is left at its default.
        options.size = parse_size(size_text);
        if (!options.size) {
            std::cerr << "chipstorm: --size wants WxH, e.g. 540x960, not '" << size_text << "'\n";
            return 2;
        }
    }
    // A file name for the screenshot is what turns capture on. The same flag later chooses between
    // a timed run and an open-ended one.
    const bool capture = !screenshot.empty();
    if (capture) {
        // The same frames every run, whatever the machine's speed.
        options.fixed_frame = 1.0f / 60.0f;
        options.remember_size = false;
    }

    engine::AppResult opened = engine::SdlApp::open(options);
    if (!opened.app) {
        // A missing display gets its own wording, since it points to the environment, such as a
        // build machine without a screen, and not to the window settings. Both cases exit with 1.
        if (opened.error == engine::WindowError::no_display) {
            std::cerr << "chipstorm: no display available (" << opened.message << ")\n";
        } else {
            std::cerr << "chipstorm: cannot open the window (" << opened.message << ")\n";
        }
        return 1;
    }
    // Only a reference: the result above owns the application, so it has to stay in scope until
    // main ends.
    engine::SdlApp& app = *opened.app;
    // The bot's taps must be in the input before the interface reads it.
    if (bot && !showcase && !chapter) chipstorm::install_bot(app.scene(), end_screen);
    engine::ui_input_system(app.scene());

    // Both sets of components go into the registry before the library instantiates anything,
    // because a prefab can only use component types that are known by then.
    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    chipstorm::register_game_components(registry);
    engine::PrefabLibrary prefabs(registry, engine::Resources(resources));
    // A chapter battle ends main here with its own exit code. The screenshot name and delay are
    // passed along because the capture code further down is not reached on this path.
    if (chapter) {
        play.chapter = *chapter;
        play.pad_type = pad_type;
        play.screenshot = screenshot;
        play.after = after;
        play.chipsets = chipsets;
        play.drones = drones;
        return chipstorm::play_chapter(app, prefabs, resources, play);
    }
    // Both ways of building the scene return the same result type, so one error check covers a
    // broken showcase prefab and a game scene that could not be built.
    engine::PrefabResult made =
        showcase ? prefabs.instantiate(app.scene(), "showcase") : chipstorm::start_game(app.scene(), prefabs);
    if (!made) {
        std::cerr << "chipstorm: " << made.error().text() << "\n";
        return 1;
    }
    // The name of the missing part is declared in the condition so the message can use it. The
    // showcase test comes first, so wiring is never tried on the game scene.
    if (std::string missing; showcase && !chipstorm::wire_showcase(*made.object(), missing)) {
        std::cerr << "chipstorm: the showcase prefab has no '" << missing << "'\n";
        return 1;
    }

    // A capture runs for the given number of seconds, writes the picture and ends. At the fixed
    // step of 1/60 s, the default delay of 1 second is 60 steps. A failed capture returns 1 and
    // skips the frame statistics.
    if (capture) {
        std::string error;
        if (!app.run_and_capture(after, screenshot, error)) {
            std::cerr << "chipstorm: screenshot failed: " << error << "\n";
            return 1;
        }
    } else {
        app.run();
    }
    // Comes after the run, when the frames have been measured. The same line goes to the console
    // and to the log file, so the figures are still there once the terminal is closed.
    if (frame_stats) {
        const std::string line = "frame-stats: " + launch_line(app) + "; " +
                                 engine::FrameStats::describe(app.frame_stats().summary());
        std::cout << line << std::endl;
        engine::log_message(line);
    }
    return 0;
}
