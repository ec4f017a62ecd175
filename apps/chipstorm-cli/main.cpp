/*
 * Collects the commands that registered themselves during static initialisation, lets each add its
 * subcommand, then runs the one that was parsed. The component hook is set first, because commands
 * read it when they run.
 */
#include "command.hpp"

#include <iostream>

#include "lobby/game_components.hpp"
#include "platform/base/huge_pages.hpp"
#include "prefab_hook.hpp"

namespace cli {
// A function-local static is built on first use, so Register objects in other files can push into
// it whatever order the files are initialised in.
std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}
}  // namespace cli

int main(int argc, char** argv) {
    engine::back_heap_with_huge_pages();
    cli::game_component_registration() = &chipstorm::register_game_components;
    CLI::App app{"chipstorm-cli: content checks, simulations and benchmarks"};
    app.require_subcommand(1);
    std::vector<std::pair<CLI::App*, std::function<int()>>> runners;
    for (auto& c : cli::commands()) {
        // The subcommands are listed before and after the call, with {} meaning no filter, to find
        // the one just added and pair it with its runner.
        auto before = app.get_subcommands({});
        auto run = c.add(app);
        auto after = app.get_subcommands({});
        if (after.size() > before.size()) runners.emplace_back(after.back(), std::move(run));
    }
    CLI11_PARSE(app, argc, argv);
    for (auto& [sub, run] : runners) {
        if (sub->parsed()) return run();
    }
    return 0;
}
