// chipstorm-cli bench crowd: the battle frame against bare physics at three crowd sizes.

#include <iostream>
#include <memory>
#include <vector>

#include "battle/crowd_bench.hpp"
#include "command.hpp"

namespace {

cli::Register bench_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub = app.add_subcommand("bench", "Benchmarks");
    auto* crowd = sub->add_subcommand("crowd", "Monsters chasing the robot: battle frame against bare Box2D");
    auto frames = std::make_shared<int>(200);
    crowd->add_option("--frames", *frames, "Measured frames per size");
    auto detail = std::make_shared<bool>(false);
    crowd->add_flag("--detail", *detail, "Also print the battle frame's Box2D step and the rest of it");
    auto skills = std::make_shared<bool>(false);
    crowd->add_flag("--skills", *skills, "Monsters from the game's templates that use their skills");
    auto weapons = std::make_shared<std::string>();
    crowd->add_option("--weapons", *weapons, "'all': the robot carries every weapon chipset at its top level")
        ->check(CLI::IsMember({"all"}));
    auto sizes = std::make_shared<std::vector<int>>(std::vector<int>{250, 1000, 4000});
    crowd->add_option("--monsters", *sizes, "Crowd sizes (default 250 1000 4000)");
    sub->require_subcommand(1);
    return [frames, detail, skills, weapons, sizes] {
        for (int n : *sizes)
            std::cout << chipstorm::crowd_line(
                             chipstorm::measure_crowd(n, *frames, *skills, *weapons == "all"), *detail)
                      << std::endl;
        return 0;
    };
}}};

}  // namespace
