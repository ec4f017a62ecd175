#pragma once
// A sound as audio sources refer to it: a name from the sound bank and, when
// the clip has been rendered, its samples. A backend that only knows the name
// resolves it itself.

#include <memory>
#include <string>

#include "platform/audio/audio_buffer.hpp"

namespace engine {

struct AudioClip {
    std::string name;
    std::shared_ptr<const AudioBuffer> buffer;

    [[nodiscard]] bool empty() const { return name.empty() && !buffer; }
    // Seconds, or 0 when no samples are attached.
    [[nodiscard]] double length() const { return buffer ? buffer->seconds() : 0.0; }
};

}  // namespace engine
