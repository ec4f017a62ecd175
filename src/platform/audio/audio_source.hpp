#pragma once
// A sound emitter on a scene object. It keeps its settings and forwards every
// action to the scene's AudioBackend service; without one it is silent.
// Disabling the source or its object stops it, as a hidden emitter must not go on.

#include <cstdint>
#include <string>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component_of.hpp"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource();
    AudioSource(const AudioSource& other);

    [[nodiscard]] const AudioClip& clip() const { return clip_; }
    // Takes effect at the next play().
    void set_clip(AudioClip clip) { clip_ = std::move(clip); }
    [[nodiscard]] float volume() const { return volume_; }
    // Clamped to 0..1.
    void set_volume(float volume);
    [[nodiscard]] bool mute() const { return mute_; }
    void set_mute(bool mute);
    [[nodiscard]] bool loop() const { return loop_; }
    // Takes effect at the next play().
    void set_loop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool play_on_enable() const { return play_on_enable_; }
    void set_play_on_enable(bool on) { play_on_enable_ = on; }

    // A source without a clip plays nothing.
    void play();
    // An empty clip plays nothing; volume_scale multiplies the source's volume.
    void play_one_shot(const AudioClip& clip, float volume_scale = 1.0f);
    void stop();
    [[nodiscard]] bool is_playing() const;

    [[nodiscard]] std::uint64_t id() const { return id_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    [[nodiscard]] AudioBackend* backend() const;
    // Fills path_ and returns the backend's view of this source.
    [[nodiscard]] AudioSourceRef ref();

    std::uint64_t id_;
    AudioClip clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool play_on_enable_ = false;
    std::string path_;
};

// The object's path from the scene root, names joined by "/".
std::string object_path(const GameObject& object);

}  // namespace engine
