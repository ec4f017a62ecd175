/*
 * Turns sound files into samples in two stages. Loading reads and checks a file, then stores an
 * entry that holds a function able to render it; the first request for the entry, from a caller or
 * from the background worker, runs that function and keeps the result. Faults in a file thus show
 * at load time, while the costly synthesis waits until it is needed. Failures are logged, and
 * callers see false, a count or a null buffer.
 */
#include "platform/audio/sound_bank.hpp"

#include "platform/audio/music_render.hpp"
#include "platform/audio/synth.hpp"
#include "platform/base/json.hpp"
#include "platform/base/json_text.hpp"
#include "platform/base/log.hpp"
#include "platform/core/thread_priority.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

std::optional<Json> read_json(const Resources& resources, const std::string& path) {
    auto text = resources.load_text(path);
    if (!text) {
        log_error(path + ": no such sound file");
        return std::nullopt;
    }
    auto parsed = parse_json_text(*text);
    if (!parsed.value) log_error(path + ": not valid JSON: " + parsed.error);
    return std::move(parsed.value);
}

std::vector<std::string> json_names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list instead of throwing,
    // so the music folder is optional.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes loading and its log messages follow the same
    // order on every run.
    std::sort(names.begin(), names.end());
    return names;
}

template <class Map>
std::vector<std::string> keys(const Map& m) {
    std::vector<std::string> names;
    for (const auto& [name, buffer] : m) names.push_back(name);
    return names;
}

template <class Map>
std::shared_ptr<const AudioBuffer> lookup(const Map& m, std::string_view name) {
    auto found = m.find(name);
    // Although the map is const, get() may render the sound here, or wait for the worker that is
    // rendering it.
    return found == m.end() ? nullptr : found->second->get();
}

}  // namespace

std::string SoundBank::clip_path(std::string_view name) {
    return "sounds/" + std::string(name) + ".json";
}
std::string SoundBank::track_path(std::string_view name) {
    return "sounds/music/" + std::string(name) + ".json";
}

SoundBank::~SoundBank() = default;  // the worker stops and joins before the entries go

std::shared_ptr<const AudioBuffer> SoundBank::Entry::get() {
    // The worker and a caller may want the same entry at once; one renders while the other waits.
    // An error is caught inside, because an exception leaving call_once would let the next request
    // try again; as it is, a failed sound stays null and is logged once.
    std::call_once(once, [this] {
        try {
            buffer = std::make_shared<const AudioBuffer>(render());
        } catch (const std::exception& e) {
            log_error(path + ": " + e.what());
        }
        // Frees the parsed parameters held by the function, which will not run again.
        render = nullptr;
    });
    return buffer;
}

bool SoundBank::load_clip(const Resources& resources, std::string_view name) {
    return load_into(
        clips_, resources, clip_path(name), name, [&](const Json& json, const std::string& path) {
            // The parameters are parsed now and moved into the returned function, which must own
            // them because the JSON is gone once loading returns.
            return [params = parse_sfx_params(json, name, path)] { return synthesize_sfx(params); };
        });
}

bool SoundBank::load_track(const Resources& resources, std::string_view name) {
    return load_into(
        tracks_, resources, track_path(name), name, [&](const Json& json, const std::string& path) {
            return [music = parse_music_pattern(json, name, path)] { return render_music(music); };
        });
}

bool SoundBank::load_into(Entries& into, const Resources& resources, const std::string& path,
                          std::string_view name, const Parse& parse) {
    auto json = read_json(resources, path);
    if (!json) return false;
    try {
        auto entry = std::make_shared<Entry>();
        entry->path = path;
        entry->render = parse(*json, path);
        // Stored only after parsing succeeds, so a failed reload leaves the earlier entry of that
        // name in place.
        into[std::string(name)] = std::move(entry);
        return true;
    } catch (const SoundFileError& e) {
        // This error's text already names the file; others get the path put in front.
        log_error(e.what());
        return false;
    } catch (const std::exception& e) {
        log_error(path + ": " + e.what());
        return false;
    }
}

void SoundBank::render_in_background() {
    // The worker stays joinable even after it has finished, so only the first call has an effect.
    // Sounds loaded later are not queued and render when first asked for.
    if (worker_.joinable()) return;
    // The queue shares ownership of the entries, so the worker never touches the maps and an entry
    // replaced meanwhile stays alive for it.
    std::vector<std::shared_ptr<Entry>> queue;
    for (const auto* entries : {&clips_, &tracks_}) {
        for (const auto& [name, entry] : *entries) queue.push_back(entry);
    }
    worker_ = std::jthread([queue = std::move(queue)](std::stop_token stop) {
        // Start-up and the frames come first; a sound asked for before it is ready renders at once.
        lower_this_thread_priority();
        for (const auto& entry : queue) {
            // Checked between sounds only, so destroying the bank may wait for one render to
            // finish.
            if (stop.stop_requested()) return;
            entry->get();
        }
    });
}

// Returns how many files failed, and goes on past a bad one. A missing sounds folder counts as 1.
int SoundBank::load_all(const Resources& resources) {
    if (!std::filesystem::is_directory(resources.root() / "sounds")) {
        log_error((resources.root() / "sounds").string() + ": no sound folder");
        return 1;
    }
    int failed = 0;
    for (const auto& name : json_names_in(resources.root() / "sounds"))
        failed += load_clip(resources, name) ? 0 : 1;
    for (const auto& name : json_names_in(resources.root() / "sounds" / "music"))
        failed += load_track(resources, name) ? 0 : 1;
    return failed;
}

std::shared_ptr<const AudioBuffer> SoundBank::clip(std::string_view name) const {
    return lookup(clips_, name);
}
std::shared_ptr<const AudioBuffer> SoundBank::track(std::string_view name) const {
    return lookup(tracks_, name);
}
std::vector<std::string> SoundBank::clip_names() const {
    return keys(clips_);
}
std::vector<std::string> SoundBank::track_names() const {
    return keys(tracks_);
}

}  // namespace engine
