#pragma once
// Every effect clip and music track, rendered from the parameter files under
// sounds/ (clips) and sounds/music/ (tracks) of the resources folder.

#include "platform/audio/audio_buffer.hpp"
#include "platform/base/json.hpp"
#include "platform/base/resources.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundBank {
public:
    // Renders every file of both folders. A file that cannot be read is logged
    // with its name and left out; returns how many failed.
    int load_all(const Resources& resources);
    // False, with the file named in the log, when the file is missing or broken.
    bool load_clip(const Resources& resources, std::string_view name);
    bool load_track(const Resources& resources, std::string_view name);

    // nullptr for a name that was never loaded: the caller then plays nothing.
    [[nodiscard]] std::shared_ptr<const AudioBuffer> clip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const AudioBuffer> track(std::string_view name) const;

    [[nodiscard]] std::vector<std::string> clip_names() const;
    [[nodiscard]] std::vector<std::string> track_names() const;

    static std::string clip_path(std::string_view name);
    static std::string track_path(std::string_view name);

private:
    using Buffers = std::map<std::string, std::shared_ptr<const AudioBuffer>, std::less<>>;
    using Render = std::function<AudioBuffer(const Json& json, const std::string& path)>;
    static bool load_into(Buffers& into, const Resources& resources, const std::string& path,
                          std::string_view name, const Render& render);
    Buffers clips_;
    Buffers tracks_;
};

}  // namespace engine
