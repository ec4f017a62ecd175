// chipstorm-cli bench crowd: the battle frame against its own Box2D step and a bare twin of its world.

#include <iostream>
#include <memory>
#include <vector>

#include "battle/crowd_bench.hpp"
#include "command.hpp"

namespace {

// Built during static initialisation, this object puts the command in the list before main starts.
// The setup function returns before the command line is parsed, so every value an option writes to
// is held by a shared_ptr that the returned function captures too; plain locals would be gone by
// then.
cli::Register bench_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub = app.add_subcommand("bench", "Benchmarks");
    auto* crowd = sub->add_subcommand(
        "crowd", "Monsters chasing the robot: battle frame against its Box2D step and a bare Box2D twin");
    auto frames = std::make_shared<int>(200);
    crowd->add_option("--frames", *frames, "Measured frames per size");
    auto detail = std::make_shared<bool>(false);
    crowd->add_flag("--detail", *detail,
                    "Also print the bodies, contacts, kills, turrets and the Box2D step by phase");
    auto options = std::make_shared<chipstorm::CrowdOptions>();
    // Kept as a pointer so that --skills below can exclude it: giving both flags is a parse error.
    auto* shapes = crowd->add_flag("--shapes", options->shapes,
                                   "The code-built battle (plain circles) instead of the game's templates");
    crowd->add_flag("--skills", options->skills, "Monsters from the rows with skills, using them")
        ->excludes(shapes);
    crowd->add_flag("--shape", options->shape,
                    "Also print how deep touching monsters overlap and how far the crowd spreads");
    auto weapons = std::make_shared<std::string>();
    crowd->add_option("--weapons", *weapons, "'all': the robot carries every weapon chipset at its top level")
        ->check(CLI::IsMember({"all"}));
    // With no --monsters the four default sizes are measured in this order, giving four output
    // lines.
    auto sizes = std::make_shared<std::vector<int>>(std::vector<int>{250, 1000, 2000, 4000});
    crowd->add_option("--monsters", *sizes, "Crowd sizes (default 250 1000 2000 4000)");
    sub->require_subcommand(1);
    return [frames, detail, options, weapons, sizes] {
        // Turns the text option into the flag the benchmark reads. The IsMember check lets only
        // 'all' through, so an absent option, left empty, gives false.
        options->weapons = *weapons == "all";
        for (int n : *sizes)
            std::cout << chipstorm::crowd_line(chipstorm::measure_crowd(n, *frames, *options), *detail)
                      << std::endl;
        return 0;
    };
}}};

}  // namespace
