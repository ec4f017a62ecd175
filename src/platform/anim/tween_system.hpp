#pragma once
// Runs every tween of a scene, right after the update pass: scaled time by
// default (frozen at time scale 0), unscaled time for tweens asked to. Created
// on first use by the tween_* functions; a scene may also add it up front.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/anim/tween_handle.hpp"
#include "platform/anim/tween_track.hpp"
#include "platform/core/scene_system.hpp"

namespace engine {

class GameObject;
class Scene;
struct TweenState;

class TweenSystem : public SceneSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The scene's tween system, added when it has none yet.
    static TweenSystem& of(Scene& scene);

    // A tween of duration seconds that ends with owner (the track's life).
    TweenHandle add(GameObject& owner, std::unique_ptr<TweenTrack> track, float duration);
    // Ends every tween started on owner; complete as in TweenHandle::kill.
    void kill_all(const GameObject& owner, bool complete = false);

    // Tweens not yet finished, killed or orphaned.
    [[nodiscard]] std::size_t running() const;

    void after_update() override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
