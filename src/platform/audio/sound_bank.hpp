#pragma once
// Every effect clip and music track, rendered from the parameter files under
// sounds/ (clips) and sounds/music/ (tracks) of the resources folder.
//
// Loading reads and checks the files; rendering happens when a sound is first asked for, or
// earlier on a worker thread (render_in_background), so start-up does not wait for the music.

#include "platform/audio/audio_buffer.hpp"
#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Reads every file of both folders. A file that cannot be read is logged
    // with its name and left out; returns how many failed.
    int load_all(const Resources& resources);
    // False, with the file named in the log, when the file is missing or broken.
    bool load_clip(const Resources& resources, std::string_view name);
    bool load_track(const Resources& resources, std::string_view name);
    // Renders everything loaded so far on a worker thread, clips first; asking for a sound it has
    // not reached yet renders that one at once. Call once, after loading.
    void render_in_background();

    // nullptr for a name that was never loaded (or failed to render): the caller then plays nothing.
    [[nodiscard]] std::shared_ptr<const AudioBuffer> clip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const AudioBuffer> track(std::string_view name) const;

    [[nodiscard]] std::vector<std::string> clip_names() const;
    [[nodiscard]] std::vector<std::string> track_names() const;

    static std::string clip_path(std::string_view name);
    static std::string track_path(std::string_view name);

private:
    // One sound, rendered exactly once by whichever thread wants it first.
    struct Entry {
        std::string path;
        std::function<AudioBuffer()> render;
        std::once_flag once;
        std::shared_ptr<const AudioBuffer> buffer;
        std::shared_ptr<const AudioBuffer> get();
    };
    using Entries = std::map<std::string, std::shared_ptr<Entry>, std::less<>>;
    using Parse = std::function<std::function<AudioBuffer()>(const Json& json, const std::string& path)>;
    static bool load_into(Entries& into, const Resources& resources, const std::string& path,
                          std::string_view name, const Parse& parse);
    Entries clips_;
    Entries tracks_;
    std::jthread worker_;
};

}  // namespace engine
