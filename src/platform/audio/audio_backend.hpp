#pragma once
// What plays sound: a scene service that hears every audio source's play,
// one-shot, stop, volume and mute. The headless backend records the calls; the
// desktop one mixes the clips. Sources that find no backend stay silent.

#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace engine {

// A source as the backend sees it in one call.
struct AudioSourceRef {
    std::uint64_t id = 0;   // unique per source for the app's life
    std::string_view path;  // the source object's path from the scene root ("SoundManager/au_fx")
    float volume = 1.0f;    // 0..1
    bool mute = false;
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the source's own clip from the beginning, replacing what it played.
    virtual void play(const AudioSourceRef& source, const AudioClip& clip) = 0;
    // Overlays clip once at the source's volume times volume_scale; the source's
    // own clip keeps playing.
    virtual void play_one_shot(const AudioSourceRef& source, const AudioClip& clip, float volume_scale) = 0;
    // Stops the clip and any one-shots of the source.
    virtual void stop(const AudioSourceRef& source) = 0;
    // Apply to what the source plays now and later.
    virtual void set_volume(const AudioSourceRef& source, float volume) = 0;
    virtual void set_mute(const AudioSourceRef& source, bool mute) = 0;
    // The source is gone; forget it.
    virtual void release(std::uint64_t source) = 0;

    // Its clip or a one-shot is still sounding (muted sources keep playing silently).
    [[nodiscard]] virtual bool is_playing(std::uint64_t source) const = 0;
};

}  // namespace engine
