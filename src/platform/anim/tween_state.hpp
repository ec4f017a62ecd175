#pragma once
// One running tween, owned by the TweenSystem and reached through TweenHandle.

#include <functional>
#include <memory>

#include "platform/anim/ease.hpp"
#include "platform/anim/tween_track.hpp"

namespace engine {

class GameObject;

struct TweenState {
    std::unique_ptr<TweenTrack> track;
    GameObject* owner = nullptr;  // non-owning; only compared, valid while track->alive()
    Ease ease = Ease::out_quad;
    float duration = 0.0f;  // seconds, or units per second when speed_based
    float delay = 0.0f;
    bool speed_based = false;
    bool unscaled = false;
    std::function<void()> on_complete;

    bool started = false;
    bool done = false;
    float waited = 0.0f;   // delay seconds spent so far
    float elapsed = 0.0f;  // seconds since the start
    float span = 0.0f;     // seconds from start to end, fixed at the start
};

// Advances by dt seconds of the tween's clock; ends silently once the target is gone.
void advance_tween(TweenState& t, float dt);
// Ends the tween; with complete, the value jumps to its end and on_complete runs.
void end_tween(TweenState& t, bool complete);

}  // namespace engine
