// Any prefab text: instantiated or refused with an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = [] {
        engine::set_log_to_stderr(false);
        auto dir =
            std::filesystem::temp_directory_path() / ("chipstorm_fuzz_prefab_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "prefabs");
        return dir;
    }();
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        return r;
    }();
    std::ofstream(folder / "prefabs" / "input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::HeadlessApp::Options options;
    options.resources_root = folder;
    engine::HeadlessApp app(options);
    engine::PrefabLibrary library(registry, app.resources());
    (void)library.instantiate(app.scene(), "input");
    app.step_frames(1);
    return 0;
}
