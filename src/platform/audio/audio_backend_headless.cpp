/*
 * Stands in for a mixer by bookkeeping alone. Each play, one-shot, stop, volume or mute call
 * appends an event to one log, and play and one-shot also store a start time and length under the
 * source's id. Whether a sound is over is not stored: the queries compare the clock with those two
 * values, so a source falls silent as the clock advances, with no update call.
 */
#include "platform/audio/audio_backend_headless.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace engine {

double HeadlessAudioBackend::now() const {
    return clock_->unscaled_time();
}

// Attached samples win, then the bank's clip, then its track of that name, then the lengths set by
// hand. A bank lookup may render the sound on the spot, so the first call for a name can be slow.
std::optional<double> HeadlessAudioBackend::length_of(const AudioClip& clip) const {
    if (clip.buffer) return clip.length();
    if (bank_ && !clip.name.empty()) {
        std::shared_ptr<const AudioBuffer> buffer = bank_->clip(clip.name);
        if (!buffer) buffer = bank_->track(clip.name);
        if (buffer) return buffer->seconds();
    }
    auto it = lengths_.find(clip.name);
    if (it == lengths_.end()) return std::nullopt;
    return it->second;
}

// The end is exclusive: a 2 s clip started at 10.0 still sounds at 11.9 but not at 12.0.
bool HeadlessAudioBackend::sounding(const Sound& s) const {
    if (s.loop) return true;
    if (!s.length) return true;
    return now() - s.start < *s.length;
}

// The returned reference points into events_, so the caller must finish with it before the next
// event is added or the log is cleared.
AudioEvent& HeadlessAudioBackend::record(AudioEvent::Kind kind, const AudioSourceRef& source) {
    AudioEvent& e = events_.emplace_back();
    e.kind = kind;
    e.source_id = source.id;
    e.source = std::string(source.path);
    e.volume = source.volume;
    e.mute = source.mute;
    e.loop = source.loop;
    e.frame = clock_->frame_count();
    return e;
}

void HeadlessAudioBackend::play(const AudioSourceRef& source, const AudioClip& clip) {
    // Only main is replaced; one-shots already running on this source go on.
    sources_[source.id].main = Sound{clip.name, now(), length_of(clip), source.loop};
    record(AudioEvent::Kind::play, source).clip = clip.name;
}

void HeadlessAudioBackend::play_one_shot(const AudioSourceRef& source, const AudioClip& clip,
                                         float volume_scale) {
    std::optional<double> length = length_of(clip);
    if (length) {
        auto& shots = sources_[source.id].one_shots;
        // Finished shots are dropped whenever a new one arrives, which keeps the list from growing
        // with every shot played.
        std::erase_if(shots, [this](const Sound& s) { return !sounding(s); });
        shots.push_back(Sound{clip.name, now(), length, false});
    }
    AudioEvent& e = record(AudioEvent::Kind::one_shot, source);
    e.clip = clip.name;
    e.volume = source.volume * volume_scale;
    e.loop = false;
}

void HeadlessAudioBackend::stop(const AudioSourceRef& source) {
    // Erasing the entry silences the clip and the one-shots together. A source with no entry still
    // gets its stop event.
    sources_.erase(source.id);
    record(AudioEvent::Kind::stop, source);
}

void HeadlessAudioBackend::set_volume(const AudioSourceRef& source, float volume) {
    record(AudioEvent::Kind::volume, source).volume = volume;
}

void HeadlessAudioBackend::set_mute(const AudioSourceRef& source, bool mute) {
    record(AudioEvent::Kind::mute, source).mute = mute;
}

void HeadlessAudioBackend::release(std::uint64_t source) {
    sources_.erase(source);
}

bool HeadlessAudioBackend::is_playing(std::uint64_t source) const {
    auto it = sources_.find(source);
    if (it == sources_.end()) return false;
    const SourceState& s = it->second;
    if (s.main && sounding(*s.main)) return true;
    return std::any_of(s.one_shots.begin(), s.one_shots.end(),
                       [this](const Sound& o) { return sounding(o); });
}

std::vector<AudioEvent> HeadlessAudioBackend::events_of(std::string_view source_path) const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : events_)
        if (e.source == source_path) out.push_back(e);
    return out;
}

std::string HeadlessAudioBackend::playing_clip(std::uint64_t source) const {
    auto it = sources_.find(source);
    if (it == sources_.end() || !it->second.main || !sounding(*it->second.main)) return {};
    return it->second.main->clip;
}

HeadlessAudioBackend& install_headless_audio(Scene& scene) {
    auto backend = std::make_shared<HeadlessAudioBackend>(scene.time());
    HeadlessAudioBackend& ref = *backend;
    scene.set_service<AudioBackend>(std::shared_ptr<AudioBackend>(std::move(backend)));
    return ref;
}

}  // namespace engine
