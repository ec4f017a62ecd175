// chipstorm-cli sim: one whole run without a window, printed as one JSON line.

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "battle/battle_sim.hpp"
#include "command.hpp"
#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "prefab_hook.hpp"

namespace {

// The values below are shared pointers because the parser fills them after this function has
// returned. Bad loadouts or records end the command with code 2 before anything is simulated; a
// run that was simulated gives 0 whatever its outcome, which has to be read from the JSON.
cli::Register sim_command{{[](CLI::App& app) -> std::function<int()> {
    auto* sub =
        app.add_subcommand("sim", "Run a chapter headless at 1/60 s frames and print the result as JSON");
    auto opts = std::make_shared<chipstorm::SimOptions>();
    auto record = std::make_shared<std::string>();
    sub->add_option("--chapter", opts->chapter, "Chapter index")->required();
    sub->add_flag("--epic", opts->epic, "Play the epic chapter of that index");
    sub->add_option("--record", *record, "Write one JSON line per simulated second to this file");
    auto record_in = std::make_shared<std::string>();
    sub->add_option("--record-in", *record_in, "Play with the player record stored in this JSON file")
        ->check(CLI::ExistingFile);
    sub->add_option("--seed", opts->seed, "Random seed");
    sub->add_flag("--bot", opts->bot, "Kite the nearest monsters");
    sub->add_option("--max-seconds", opts->max_seconds, "Stop after this much simulated time");
    sub->add_option("--resources", opts->resources, "Resources folder");
    auto chipsets = std::make_shared<std::string>();
    sub->add_option(
        "--chipsets", *chipsets,
        "Loadout as CHIPSET:LEVEL[:GRADE],... (CHIPSET_ID or type name, or id); 'all' places every weapon");
    auto drones = std::make_shared<std::string>();
    sub->add_option("--drones", *drones, "Drone loadout as ID:GRADE:LEVEL,... (at most three)");
    // The rendered game's templates by default: their parts (muzzles, blast areas, split
    // points) are what the battle really plays with; plain shapes are faster and cruder.
    auto shapes = std::make_shared<bool>(false);
    // The choice rests on --shapes alone. This flag lets a script spell out the default, and the
    // exclusion makes giving both a parse error.
    auto prefabs = std::make_shared<bool>(false);
    auto* shapes_flag =
        sub->add_flag("--shapes", *shapes, "Plain code-built shapes instead of the game's battle templates");
    sub->add_flag("--prefabs", *prefabs, "The game's battle templates (the default)")->excludes(shapes_flag);
    return [opts, record, record_in, shapes, prefabs, chipsets, drones] {
        if (!record->empty()) opts->record = *record;
        // An absent option leaves the drones in the options as they were. A text that does not
        // parse stops the command with the parser's message.
        if (!drones->empty()) {
            std::string error;
            auto picks = chipstorm::parse_drones(*drones, error);
            if (!picks) {
                std::cerr << "sim: " << error << std::endl;
                return 2;
            }
            opts->drones = *picks;
        }
        if (!chipsets->empty()) {
            const auto root = opts->resources.empty() ? engine::Resources::default_root() : opts->resources;
            // A loadout may name chipsets by id or type name, so parsing it needs the game's
            // tables. This manager is made just for that, on a memory store, so no saved record is
            // involved, and it is gone before the run starts.
            chipstorm::DataManager dm(engine::Resources(root), engine::make_memory_store());
            // Has to come before parse_chipsets, which looks the names up in these tables.
            dm.LoadStaticData();
            std::string error;
            auto picks = chipstorm::parse_chipsets(*chipsets, dm, error);
            if (!picks) {
                std::cerr << "sim: " << error << std::endl;
                return 2;
            }
            opts->chipsets = *picks;
        }
        if (!record_in->empty()) {
            std::ifstream in(*record_in);
            // Reads the whole file into one string. ExistingFile was checked while parsing, and a
            // text that is no valid record is caught just below.
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            auto read = chipstorm::read_json_text<chipstorm::PlayerData>(text);
            if (!read.value) {
                std::cerr << *record_in << ": not a player record: " << read.error << "\n";
                return 2;
            }
            // Moved instead of copied, since the read result is not used again.
            opts->player_record = std::move(*read.value);
        }
        // Declared outside the branch, and before the library, so that both are still alive when
        // run_sim is called. Locals are destroyed in reverse order, so the library goes before the
        // registry it was built on.
        engine::ComponentRegistry registry;
        std::unique_ptr<engine::PrefabLibrary> library;
        // With --shapes no library is made and opts->prefabs keeps its initial value. Otherwise
        // the engine's components are registered first, then the game's if the hook is set, and
        // only then is the library built.
        if (!*shapes) {
            engine::register_engine_components(registry);
            if (auto hook = cli::game_component_registration()) hook(registry);
            const auto root = opts->resources.empty() ? engine::Resources::default_root() : opts->resources;
            library = std::make_unique<engine::PrefabLibrary>(registry, engine::Resources(root));
            // A bare pointer: the unique_ptr above stays the owner, and run_sim returns before it
            // goes out of scope.
            opts->prefabs = library.get();
        }
        std::cout << chipstorm::run_sim(*opts).to_json() << std::endl;
        return 0;
    };
}}};

}  // namespace
