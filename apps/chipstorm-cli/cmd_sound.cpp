// chipstorm-cli sound render NAME OUT.wav | sound check: lets a designer hear a
// clip or track, and checks that every sound file renders.

#include "command.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/base/log.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// One set of options for both subcommands. "check" reads only the resources folder; name and out
// are required by "render".
struct SoundOptions {
    std::string resources;
    std::string name;
    std::string out;
};

// An empty folder option falls back to the default root.
engine::Resources open_resources(const SoundOptions& o) {
    return engine::Resources(o.resources.empty() ? engine::Resources::default_root()
                                                 : std::filesystem::path(o.resources));
}

// Shared by render and check so that both print a sound the same way: name padded to 28 columns,
// length, peak, and a loop mark when the buffer loops.
void print_line(const std::string& name, const engine::AudioBuffer& buffer) {
    std::printf("%-28s %7.3f s  peak %.3f%s\n", name.c_str(), buffer.seconds(), buffer.peak(),
                buffer.loop ? "  loop" : "");
}

// "music/NAME", as check prints a track, is that track; a bare name is a clip
// first, then a track.
std::shared_ptr<const engine::AudioBuffer> load_named(const engine::Resources& m_resources,
                                                      engine::SoundBank& m_bank, const std::string& m_name) {
    // With this prefix the clip lookup is skipped. "music/field_0" loses its 6 leading characters
    // and only the track field_0 is tried, while plain "field_0" is looked up as a clip and then
    // as a track.
    constexpr std::string_view music_prefix = "music/";
    const bool music = m_name.starts_with(music_prefix);
    const std::string bare = music ? m_name.substr(music_prefix.size()) : m_name;
    // The file's presence decides, not whether it loads: a clip that exists but fails to load
    // gives null and does not fall through to a track of the same name.
    if (!music && m_resources.find(engine::SoundBank::clip_path(bare)))
        return m_bank.load_clip(m_resources, bare) ? m_bank.clip(bare) : nullptr;
    if (m_resources.find(engine::SoundBank::track_path(bare)))
        return m_bank.load_track(m_resources, bare) ? m_bank.track(bare) : nullptr;
    // Reached only when no file was found. The message lists the paths that were tried: just the
    // track's for a "music/" name, both otherwise.
    engine::log_error(
        "unknown sound name " + m_name + " (no " +
        (music ? engine::SoundBank::track_path(bare)
               : engine::SoundBank::clip_path(bare) + " or " + engine::SoundBank::track_path(bare)) +
        ")");
    return nullptr;
}

int render(const SoundOptions& o) {
    engine::SoundBank bank;
    const auto buffer = load_named(open_resources(o), bank, o.name);
    // The order matters: write_wav dereferences the buffer, so a null one must stop the test
    // first. Either failure gives exit code 1, and the summary line is printed only after the file
    // was written.
    if (!buffer || !engine::write_wav(o.out, *buffer)) return 1;
    print_line(o.name, *buffer);
    return 0;
}

int check(const SoundOptions& o) {
    engine::SoundBank bank;
    int failed = bank.load_all(open_resources(o));
    for (const auto& name : bank.clip_names()) print_line(name, *bank.clip(name));
    // The prefix makes the printed name one that render accepts as it stands, and tells a track
    // from a clip of the same name.
    for (const auto& name : bank.track_names()) print_line("music/" + name, *bank.track(name));
    const auto total = bank.clip_names().size() + bank.track_names().size();
    std::printf("%zu sounds, %d failed\n", total, failed);
    // Finding no sounds at all is a failure too, so a wrong folder does not pass: 30 sounds with 0
    // failed gives 0, but 0 sounds with 0 failed gives 1.
    return failed == 0 && total > 0 ? 0 : 1;
}

const cli::Register sound_command{{[](CLI::App& app) -> std::function<int()> {
    auto options = std::make_shared<SoundOptions>();
    auto* sound = app.add_subcommand("sound", "render synthesised clips and music tracks");
    sound->require_subcommand(1);
    sound->add_option("--resources", options->resources, "resources folder (default: the game's)");
    auto* render_cmd = sound->add_subcommand("render", "render one clip or track to a WAV file");
    render_cmd
        ->add_option("name", options->name, "clip or track name, e.g. basic_gun, field_0 or music/field_0")
        ->required();
    render_cmd->add_option("out", options->out, "WAV file to write")->required();
    sound->add_subcommand("check", "render every sound file and print its length and peak");
    // The parser already requires one subcommand, so the last return is there for completeness.
    // "render" was kept as a pointer; "check" is looked up by name.
    return [options, render_cmd, sound] {
        if (render_cmd->parsed()) return render(*options);
        if (sound->get_subcommand("check")->parsed()) return check(*options);
        return 1;
    };
}}};

}  // namespace
