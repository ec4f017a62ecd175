// chipstorm-cli sim: one whole run without a window, printed as one JSON line.

#include <iostream>

#include "battle/battle_sim.hpp"
#include "command.hpp"

namespace {

cli::Register reg{{[](CLI::App& app) -> std::function<int()> {
    auto* sub = app.add_subcommand("sim", "Run a chapter headless at 1/60 s frames and print the result as JSON");
    auto opts = std::make_shared<chipstorm::SimOptions>();
    auto record = std::make_shared<std::string>();
    sub->add_option("--chapter", opts->chapter, "Chapter index")->required();
    sub->add_flag("--epic", opts->epic, "Play the epic chapter of that index");
    sub->add_option("--record", *record, "Write one JSON line per simulated second to this file");
    sub->add_option("--seed", opts->seed, "Random seed");
    sub->add_flag("--bot", opts->bot, "Kite the nearest monsters");
    sub->add_option("--max-seconds", opts->max_seconds, "Stop after this much simulated time");
    sub->add_option("--resources", opts->resources, "Resources folder");
    return [opts, record] {
        if (!record->empty()) opts->record = *record;
        std::cout << chipstorm::run_sim(*opts).to_json() << std::endl;
        return 0;
    };
}}};

}  // namespace
