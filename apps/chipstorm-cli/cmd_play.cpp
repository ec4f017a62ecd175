// chipstorm-cli play: whole runs of the real game scene through the lobby's own
// buttons, one JSON line per run.

#include <iostream>
#include <memory>

#include "command.hpp"
#include "lobby/loop_play.hpp"
#include "platform/base/resources.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "prefab_hook.hpp"

namespace {

cli::Register play_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub = app.add_subcommand(
        "play", "Play the real game headless from start-up, N runs on one record, one JSON line per run");
    auto opts = std::make_shared<chipstorm::LoopPlayOptions>();
    auto data = std::make_shared<std::string>();
    auto bot = std::make_shared<bool>(false);
    // Required although it is a plain flag: without --bot the parser rejects the command, so the
    // value itself need not be looked at later.
    sub->add_flag("--bot", *bot, "The seeded bot plays (the only player there is headless)")->required();
    sub->add_option("--runs", opts->runs, "Runs in a row")->check(CLI::PositiveNumber);
    sub->add_option("--seed", opts->seed, "Random seed");
    sub->add_option("--data", *data, "Folder of the record (kept); a fresh one by default");
    sub->add_option("--max-minutes", opts->max_run_minutes, "Abandon a run after this much battle time");
    sub->add_option("--resources", opts->resources, "Resources folder");
    return [opts, data, bot] {
        // Left unset when --data is absent, so the loop options keep their own default for the
        // folder.
        if (!data->empty()) opts->data = *data;
        engine::ComponentRegistry registry;
        engine::register_engine_components(registry);
        if (auto hook = cli::game_component_registration()) hook(registry);
        // The same root rule as the other commands: the default folder unless --resources names
        // one.
        const auto root = opts->resources.empty() ? engine::Resources::default_root() : opts->resources;
        engine::PrefabLibrary library(registry, engine::Resources(root));
        // The options hold only a bare pointer to this local library. That works because run_loop
        // finishes inside this function, while the library and its registry still exist.
        opts->prefabs = &library;
        // The callback prints and flushes each run's line as it is handed over, so a long series
        // can be followed. What run_loop returns becomes the exit code.
        return chipstorm::run_loop(
            *opts, [](const chipstorm::LoopRunLine& m_line) { std::cout << m_line.to_json() << std::endl; });
    };
}}};

}  // namespace
