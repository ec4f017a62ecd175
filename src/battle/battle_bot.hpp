#pragma once
// The seeded autopilot of the headless tools and the bot mode: kite away from
// close monsters, close in to gun range on a far one, lean back from the edge,
// and detour for rubies, medikits, boxes and field events when the way there
// is clear enough. The weights are BotSteerPolicy's.

#include <vector>

#include "battle/bot_steer_policy.hpp"
#include "platform/core/math.hpp"

namespace engine {
class Collider2D;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace chipstorm {

class PlayManager;

class BattleBot {
public:
    BotSteerPolicy policy;

    BattleBot() = default;
    explicit BattleBot(BotSteerPolicy m_policy) : policy(std::move(m_policy)) {}

    // The stick for the run's robot; zero without one.
    engine::Vec2 stick(PlayManager& m_pm);
    // The stick for a robot at m_at with that fraction of its hit points left.
    engine::Vec2 stick(engine::PhysicsWorld& m_world, engine::Vec3 m_at, float m_hp_fraction);

    // The field object the last stick went for; nullptr when it kited.
    [[nodiscard]] const engine::GameObject* target() const { return target_; }

private:
    struct Candidate {
        const engine::GameObject* obj;
        engine::Vec2 at;
        float score;
    };
    [[nodiscard]] float danger(engine::Vec2 m_from, engine::Vec2 m_to) const;
    const Candidate* choose(engine::PhysicsWorld& m_world, engine::Vec2 m_at, float m_hp_fraction);

    std::vector<engine::Collider2D*> found_;
    std::vector<engine::Vec2> monsters_;
    std::vector<Candidate> candidates_;
    const engine::GameObject* target_ = nullptr;
};

}  // namespace chipstorm
