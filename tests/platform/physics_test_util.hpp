#pragma once
// A bare scene stepped phase by phase: one fixed step of 0.02 s per frame, so
// tests know exactly which step a contact happens in.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace physics_test {

inline constexpr float dt = 0.02f;

inline void expect_near(engine::Vec2 a, engine::Vec2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Logs "self+other" on enter and "self-other" on exit; optional reaction on enter.
class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : log_(&log) {}
    void on_trigger_enter(engine::GameObject& other) override {
        log_->push_back(game_object().name() + "+" + other.name());
        if (react) react(game_object(), other);
    }
    void on_trigger_exit(engine::GameObject& other) override {
        log_->push_back(game_object().name() + "-" + other.name());
    }
    std::function<void(engine::GameObject& self, engine::GameObject& other)> react;

private:
    std::vector<std::string>* log_;
};

class PhysicsScene {
public:
    PhysicsScene() : world(engine::PhysicsWorld::of(scene)) {}

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.systems_begin_frame();
            scene.start_pass();
            scene.fixed_update_pass();
            scene.systems_fixed_step(dt);
            scene.update_pass();
            scene.late_update_pass();
            scene.systems_end_frame();
            scene.remove_destroyed();
        }
    }

    engine::GameObject& body(std::string name, engine::Vec2 at, engine::BodyType type, float radius = 0.5f,
                             bool trigger = false, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.create_object(std::move(name), parent);
        o.transform().set_position({at.x, at.y, 0.0f});
        o.add_component<engine::Rigidbody2D>(type).set_query_only(query_kinematic);
        o.add_component<engine::CircleCollider2D>(radius).set_trigger(trigger);
        return o;
    }

    // A kinematic trigger "bullet" overlapping a dynamic "monster", both logging to log.
    std::pair<engine::GameObject*, engine::GameObject*> touching_pair(std::vector<std::string>& log,
                                                                      const char* a = "bullet",
                                                                      const char* b = "monster") {
        engine::GameObject& bullet = body(a, {0.0f, 0.0f}, engine::BodyType::kinematic, 0.2f, true);
        engine::GameObject& monster = body(b, {0.5f, 0.0f}, engine::BodyType::dynamic, 0.5f);
        bullet.add_component<ContactRecorder>(log);
        monster.add_component<ContactRecorder>(log);
        return {&bullet, &monster};
    }

    engine::Scene scene;
    engine::PhysicsWorld& world;
    // Bodies made by body() ask to run by query (only kinematic trigger bodies do).
    bool query_kinematic = false;
};

}  // namespace physics_test
