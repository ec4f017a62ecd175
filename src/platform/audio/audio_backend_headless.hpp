#pragma once
// The backend for tests and tools: plays nothing, writes down every call with
// the source's path and the frame it came in, and keeps time so is_playing
// answers as a real mixer would. A clip's length comes from its samples, or
// from set_clip_length for clips known by name only; a clip of unknown length
// plays until stopped, except as a one-shot, which cannot be stopped alone
// and so never holds its source.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.hpp"
#include "platform/audio/sound_bank.hpp"

namespace engine {

class Scene;
class Time;

struct AudioEvent {
    enum class Kind { play, one_shot, stop, volume, mute };
    Kind kind = Kind::play;
    std::uint64_t source_id = 0;
    std::string source;   // path of the source object
    std::string clip;     // play and one-shot only
    float volume = 1.0f;  // source volume, times the scale for a one-shot
    bool mute = false;
    bool loop = false;
    std::uint64_t frame = 0;
};

class HeadlessAudioBackend : public AudioBackend {
public:
    // clock is the scene's; the backend must not outlive it (install_headless_audio sees to that).
    explicit HeadlessAudioBackend(const Time& clock) : clock_(&clock) {}

    void set_clip_length(std::string clip, double seconds) { lengths_[std::move(clip)] = seconds; }
    // Clips given by name only take their length from the bank's sound of that name.
    void set_sound_bank(std::shared_ptr<const SoundBank> bank) { bank_ = std::move(bank); }

    void play(const AudioSourceRef& source, const AudioClip& clip) override;
    void play_one_shot(const AudioSourceRef& source, const AudioClip& clip, float volume_scale) override;
    void stop(const AudioSourceRef& source) override;
    void set_volume(const AudioSourceRef& source, float volume) override;
    void set_mute(const AudioSourceRef& source, bool mute) override;
    void release(std::uint64_t source) override;
    [[nodiscard]] bool is_playing(std::uint64_t source) const override;

    [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_; }
    // The events of one source path, in order.
    [[nodiscard]] std::vector<AudioEvent> events_of(std::string_view source_path) const;
    void clear_events() { events_.clear(); }
    // The source's own clip while it plays; empty otherwise.
    [[nodiscard]] std::string playing_clip(std::uint64_t source) const;

private:
    struct Sound {
        std::string clip;
        double start = 0.0;
        std::optional<double> length;
        bool loop = false;
    };
    struct SourceState {
        std::optional<Sound> main;
        std::vector<Sound> one_shots;
    };

    [[nodiscard]] double now() const;
    [[nodiscard]] bool sounding(const Sound& s) const;
    [[nodiscard]] std::optional<double> length_of(const AudioClip& clip) const;
    AudioEvent& record(AudioEvent::Kind kind, const AudioSourceRef& source);

    const Time* clock_;  // the scene's clock, borrowed
    std::map<std::string, double, std::less<>> lengths_;
    std::shared_ptr<const SoundBank> bank_;
    std::unordered_map<std::uint64_t, SourceState> sources_;
    std::vector<AudioEvent> events_;
};

// A headless backend on the scene's clock, registered as its AudioBackend.
HeadlessAudioBackend& install_headless_audio(Scene& scene);

}  // namespace engine
