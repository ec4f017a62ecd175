/*
 * Keeps an emitter's settings and hands each action to the backend looked up at that moment, so a
 * backend installed late is picked up by the next call. Settings changed while there is none are
 * kept and travel with the next play. The backend knows the source by its id, which a copy does
 * not share.
 */
#include "platform/audio/audio_source.hpp"

#include <atomic>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace engine {

namespace {

// Counting starts at 1, so 0, the default id of an AudioSourceRef, belongs to no source.
std::uint64_t next_source_id() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Recurses to the root first, so names come out from the top down.
void prepend_path(const GameObject& o, std::string& out) {
    if (const GameObject* p = o.parent()) {
        prepend_path(*p, out);
        out += '/';
    }
    out += o.name();
}

}  // namespace

std::string object_path(const GameObject& object) {
    std::string out;
    prepend_path(object, out);
    return out;
}

AudioSource::AudioSource() : id_(next_source_id()) {}

// A copy is a new emitter: same settings, its own identity.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      id_(next_source_id()),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_),
      play_on_enable_(other.play_on_enable_) {}

AudioBackend* AudioSource::backend() const {
    return attached() ? scene().service<AudioBackend>() : nullptr;
}

// The returned path is a view into path_, valid only until the next ref() or the end of this
// source; a backend that keeps it must copy it.
AudioSourceRef AudioSource::ref() {
    path_.clear();
    if (attached()) prepend_path(game_object(), path_);
    return {id_, path_, volume_, mute_, loop_};
}

void AudioSource::set_volume(float volume) {
    volume_ = clamp01(volume);
    if (AudioBackend* b = backend()) b->set_volume(ref(), volume_);
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    if (AudioBackend* b = backend()) b->set_mute(ref(), mute_);
}

void AudioSource::play() {
    if (clip_.empty()) return;
    if (AudioBackend* b = backend()) b->play(ref(), clip_);
}

void AudioSource::play_one_shot(const AudioClip& clip, float volume_scale) {
    if (clip.empty()) return;
    // A negative scale becomes 0, but there is no upper limit: 1.5 is passed on as it is.
    if (AudioBackend* b = backend()) b->play_one_shot(ref(), clip, std::max(volume_scale, 0.0f));
}

void AudioSource::stop() {
    if (AudioBackend* b = backend()) b->stop(ref());
}

bool AudioSource::is_playing() const {
    const AudioBackend* b = backend();
    return b && b->is_playing(id_);
}

void AudioSource::on_enable() {
    if (play_on_enable_) play();
}

void AudioSource::on_disable() {
    if (is_playing()) stop();
}

void AudioSource::on_destroy() {
    if (AudioBackend* b = backend()) b->release(id_);
}

}  // namespace engine
