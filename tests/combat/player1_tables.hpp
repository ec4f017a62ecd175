/*
 * Builds a data manager on the robot's fixture tables: tables() finds the folder, and
 * load_tables() reads the static data and hands the caller sole ownership.
 */
#pragma once
// The robot's small fixture tables (stats, chipsets, drones, artifacts).

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/data_manager.hpp"

namespace player1_test {

inline std::filesystem::path tables() {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    // Without the environment variable the path is relative, so the working directory must contain
    // tests/fixtures.
    return std::filesystem::path(root ? root : "tests/fixtures") / "combat" / "player1";
}

inline std::unique_ptr<chipstorm::DataManager> load_tables() {
    auto dm = std::make_unique<chipstorm::DataManager>(engine::Resources(tables()), nullptr);
    dm->LoadStaticData();
    return dm;
}

}  // namespace player1_test
