/*
 * Keeps a scene's tweens in one list and steps them once per after_update(). The list owns the
 * states while handles refer to them weakly, so a handle goes dead once its tween is dropped.
 * Killing a tween only marks it done; the next after_update() removes it.
 */
#include "platform/anim/tween_system.hpp"

#include <algorithm>

#include "platform/anim/tween_state.hpp"
#include "platform/core/scene.hpp"

namespace engine {

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(Scene& scene) {
    if (auto* s = scene.system<TweenSystem>()) return *s;
    return scene.add_system<TweenSystem>();
}

TweenHandle TweenSystem::add(GameObject& owner, std::unique_ptr<TweenTrack> track, float duration) {
    auto s = std::make_shared<TweenState>();
    s->track = std::move(track);
    s->owner = &owner;
    s->duration = duration;
    tweens_.push_back(s);
    return TweenHandle(s);
}

void TweenSystem::kill_all(const GameObject& owner, bool complete) {
    // By index and on copies: a completion callback may start or kill tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto s = tweens_[i];
        // owner is a bare address that a later object could reuse, so alive() rules out tweens
        // whose own object is gone.
        if (s->owner == &owner && s->track->alive()) end_tween(*s, complete);
    }
}

std::size_t TweenSystem::running() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done && s->track->alive(); }));
}

void TweenSystem::after_update() {
    const Time& time = scene().time();
    // Tweens started from callbacks during this pass wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = tweens_[i];
        advance_tween(*s, s->unscaled ? time.unscaled_delta_time() : time.delta_time());
    }
    // Removal waits until the loop is over, since erasing inside it would shift the indexes.
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

}  // namespace engine
