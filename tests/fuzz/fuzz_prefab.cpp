// Any prefab text: instantiated or refused with an error, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace {

// The input's folder, removed when the run ends (libFuzzer leaves through exit()).
struct ScratchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("chipstorm_fuzz_prefab_" + std::to_string(getpid()));
    ScratchFolder() {
        engine::set_log_to_stderr(false);
        std::filesystem::create_directories(path / "prefabs");
    }
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so folder and registry are made on the first input and reused, and the folder goes
    // when the statics are destroyed at exit.
    static const ScratchFolder scratch;
    const auto& folder = scratch.path;
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        return r;
    }();
    // Each input overwrites the last one. The unnamed stream closes with this statement, so the
    // whole text is written out before the library looks for it.
    std::ofstream(folder / "prefabs" / "input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::HeadlessApp::Options options;
    options.resources_root = folder;
    // A new app for each input, so no objects are carried over from one prefab to the next.
    engine::HeadlessApp app(options);
    engine::PrefabLibrary library(registry, app.resources());
    (void)library.instantiate(app.scene(), "input");
    app.step_frames(1);
    return 0;
}
