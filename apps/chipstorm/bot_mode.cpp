/*
 * Drives the game with the bot at the start of each frame and, when an end screen was asked for,
 * forces that ending once a battle has gone on long enough. install_bot checks the screen name and
 * adds the system to the scene, which then calls it.
 */
#include "bot_mode.hpp"

#include "battle/play_manager.hpp"
#include "lobby/loop_bot.hpp"
#include "lobby/murvane_manager.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene_system.hpp"

namespace chipstorm {

namespace {

// Two seconds at 60 frames a second.
constexpr int kFramesBeforeTheEnd = 120;

class BotSystem : public engine::SceneSystem {
public:
    BotSystem(engine::Scene& m_scene, std::string m_end_screen)
        : bot_(m_scene), end_screen_(std::move(m_end_screen)) {}

    void begin_frame() override {
        auto* input = scene().service<engine::Input>();
        if (!input) return;
        bot_.begin_frame(*input);
        if (end_screen_.empty()) return;
        MurvaneManager* lobby = bot_.lobby();
        PlayManager* pm = lobby ? lobby->pM.get() : nullptr;
        // The counter is last in the test, so only frames with a robot in the battle are counted.
        // The first 119 return here and the 120th goes on.
        if (!pm || !pm->player1_obj || ++battle_frames_ < kFramesBeforeTheEnd) return;
        // Leave the screen as it comes up.
        bot_.policy.tap = false;
        if (end_screen_ == "clear") {
            // Runs every frame from here on, so the flag check keeps the boss from being killed
            // again once the stage is cleared.
            if (!pm->clear_flag) pm->boss_die();
        } else if (pm->play_flag && pm->player1_current_hp() > 0) {
            // Blows past any armour until one lands (the robot dodges now and then).
            pm->player1_dmg_event(1000000, 0, false, 0);
        }
    }

private:
    LoopBot bot_;
    std::string end_screen_;
    int battle_frames_ = 0;
};

}  // namespace

bool install_bot(engine::Scene& m_scene, const std::string& m_end_screen) {
    if (!m_end_screen.empty() && m_end_screen != "death" && m_end_screen != "clear") return false;
    m_scene.add_system<BotSystem>(m_scene, m_end_screen);
    return true;
}

}  // namespace chipstorm
