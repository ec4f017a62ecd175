// chipstorm-cli check-prefabs [resources-dir]: builds every prefab headless and
// reports each error with its file and place, so broken content fails CI.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/battle_drones.hpp"
#include "battle/battle_weapons.hpp"
#include "command.hpp"
#include "data/data_manager.hpp"
#include "platform/base/save_store.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "prefab_hook.hpp"

namespace cli {

// The static lives inside the function so it exists from the first call on, and it is returned by
// reference so start-up code can assign to it. Until that happens it is null, which is why callers
// test it before calling.
RegisterComponents& game_component_registration() {
    static RegisterComponents hook = nullptr;
    return hook;
}

}  // namespace cli

namespace {

// Failures are counted and printed instead of ending the check, so one run shows all of them. The
// count decides the exit code at the end.
int check_prefabs(const std::string& dir) {
    const std::filesystem::path root =
        dir.empty() ? engine::Resources::default_root() : std::filesystem::path(dir);
    engine::HeadlessApp::Options options;
    options.resources_root = root;
    engine::HeadlessApp app(options);

    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    // The game's components join the engine's in the registry before any prefab is instantiated.
    if (auto hook = cli::game_component_registration()) hook(registry);
    engine::PrefabLibrary library(registry, engine::Resources(root));

    const auto names = library.prefab_names();
    int failed = 0;
    for (const auto& name : names) {
        auto result = library.instantiate(app.scene(), name);
        if (result) {
            std::printf("ok      %s\n", name.c_str());
            // Each prefab is removed as soon as it has been built, so the objects of one do not
            // stay in the scene while the next is instantiated.
            app.scene().destroy_immediate(*result.object());
        } else {
            ++failed;
            std::printf("FAILED  %s\n", result.error().text().c_str());
        }
    }
    // Every weapon chipset's templates and sprites, as a run would look for them.
    chipstorm::DataManager dm(engine::Resources(root), engine::make_memory_store());
    // The static tables have to be loaded before the two template checks below, which are handed
    // this manager.
    dm.LoadStaticData();
    for (const auto& problem :
         chipstorm::weapon_template_problems(app.scene(), library, dm, root / "sprites")) {
        ++failed;
        std::printf("FAILED  %s\n", problem.c_str());
    }
    for (const auto& problem : chipstorm::drone_template_problems(library, dm)) {
        ++failed;
        std::printf("FAILED  %s\n", problem.c_str());
    }
    // The failed number adds template problems to prefab errors, so it is not a share of the
    // prefab count: 2 broken prefabs and 3 template problems print as 5 failed.
    std::printf("%zu prefabs under %s, %d failed\n", names.size(), (root / "prefabs").string().c_str(),
                failed);
    return failed == 0 ? 0 : 1;
}

const cli::Register check_prefabs_command{{[](CLI::App& app) -> std::function<int()> {
    auto dir = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("check-prefabs", "instantiate every prefab headless and report its errors");
    cmd->add_option("resources", *dir, "resources folder (default: the game's)");
    return [dir] { return check_prefabs(*dir); };
}}};

}  // namespace
