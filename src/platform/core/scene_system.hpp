#pragma once
// Extension point for other engine modules (physics, UI, render, audio). The
// frame loop calls these hooks at fixed points of every frame:
//   begin_frame   before the start pass (input, pointer dispatch)
//   fixed_step    after all fixed_update calls of each fixed step (physics, contacts)
//   after_update  right after update, before routines and late_update
//   end_frame     after end-of-frame waits, before destroyed objects are removed
//   render        last, after removal
// Systems run in the order they were added.

namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    virtual void begin_frame() {}
    virtual void fixed_step(float dt) { (void)dt; }
    virtual void after_update() {}
    virtual void end_frame() {}
    virtual void render() {}

    [[nodiscard]] Scene& scene() const { return *scene_; }

private:
    friend class Scene;
    Scene* scene_ = nullptr;  // set by Scene::add_system
};

}  // namespace engine
