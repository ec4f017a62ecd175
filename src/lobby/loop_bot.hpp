#pragma once
// Plays the real game scene as a player would: taps the lobby's and the
// battle's own buttons through the input service (the pointer, one tap over two
// frames), picks level-ups and event choices by the bot's policy file and
// steers the robot with the seeded bot's stick. The headless
// `play` command, the tests and `chipstorm --bot` all drive the game with it.

#include <string>
#include <vector>

#include "battle/battle_bot.hpp"
#include "battle/sim_bot_policy.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace engine {
class Button;
class GameObject;
class Input;
class Scene;
}  // namespace engine

namespace chipstorm {

class MurvaneManager;
class PlayManager;

struct LoopBotPolicy {
    bool revive = true;   // take the revival offer (rubies when affordable, else the ad)
    bool resume = true;   // accept the resume question
    bool play = true;     // start runs from the home tab
    bool steer = true;    // kite; without, the robot stands and shoots
    bool tap = true;      // press buttons at all
    bool collect = true;  // collect a result once its buttons are up
};

class LoopBot {
public:
    LoopBot(engine::Scene& m_scene, LoopBotPolicy m_policy = {});

    // Once per frame before the frame runs: the stick, and a tap begun or finished.
    void begin_frame(engine::Input& m_input);

    [[nodiscard]] MurvaneManager* lobby() const;
    // The path of the last button tapped (for logs and tests).
    [[nodiscard]] const std::string& last_tap() const { return last_tap_; }
    LoopBotPolicy policy;

private:
    [[nodiscard]] engine::Button* choose() const;
    // The first button of the panel a tap would reach.
    [[nodiscard]] engine::Button* first_button(const engine::GameObject* m_panel) const;
    [[nodiscard]] engine::Button* policy_choice(const PlayManager& m_pm) const;
    [[nodiscard]] bool tap_point(engine::Button& m_button, engine::Vec2& m_at) const;

    engine::Scene& scene_;
    bool pressed_ = false;
    engine::Vec2 tap_at_{};
    int settle_frames_ = 0;
    std::string last_tap_;
    // The policy file's choices and weights, read when the first run starts.
    SimBotPolicy choices_;
    BattleBot steer_;
    bool policy_loaded_ = false;
};

}  // namespace chipstorm
