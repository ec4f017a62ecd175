// Start-up renders every clip and track; these measure what that costs.

#include "platform/audio/music_render.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/audio/synth.hpp"
#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Reads the whole file into memory before parsing. A file that fails to open yields empty text,
// which is what the parser then gets.
engine::Json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// Parses every .json file directly inside the folder, handing parse the document, the file name
// without extension and the full path. Subfolders are not entered, so scanning k_sounds leaves out
// the tracks in "music". The order of the items is whatever the file system gives.
template <class Item, class Parse>
std::vector<Item> parse_folder(const std::filesystem::path& folder, Parse parse) {
    std::vector<Item> items;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        auto name = entry.path().stem().string();
        items.push_back(parse(read(entry.path()), name, entry.path().string()));
    }
    return items;
}

const std::filesystem::path k_sounds = engine::Resources::default_root() / "sounds";

// Files are read and parsed once before the loop, so only rendering is timed.
void BM_RenderAllMusic(benchmark::State& state) {
    auto tracks = parse_folder<engine::MusicPattern>(k_sounds / "music", engine::parse_music_pattern);
    for (auto _ : state) {
        for (const auto& track : tracks) benchmark::DoNotOptimize(engine::render_music(track));
    }
    // Reported because the time covers all tracks and grows as tracks are added.
    state.counters["tracks"] = static_cast<double>(tracks.size());
}
BENCHMARK(BM_RenderAllMusic)->Unit(benchmark::kMillisecond);

void BM_RenderAllClips(benchmark::State& state) {
    auto clips = parse_folder<engine::SfxParams>(k_sounds, engine::parse_sfx_params);
    for (auto _ : state) {
        for (const auto& clip : clips) benchmark::DoNotOptimize(engine::synthesize_sfx(clip));
    }
    state.counters["clips"] = static_cast<double>(clips.size());
}
BENCHMARK(BM_RenderAllClips)->Unit(benchmark::kMillisecond);

// Unlike the two above, this times everything load_all does, with a new bank each round so that
// nothing carries over from the last one.
void BM_LoadSoundBank(benchmark::State& state) {
    engine::Resources resources(engine::Resources::default_root());
    for (auto _ : state) {
        engine::SoundBank bank;
        benchmark::DoNotOptimize(bank.load_all(resources));
    }
}
BENCHMARK(BM_LoadSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
