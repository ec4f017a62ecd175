#pragma once
// The desktop game played by the headless tools' bot (--bot), through the same
// input service the mouse and keys write into, so the loop can be watched; and
// the end screens brought up at once for screenshots (--end-screen).

#include <string>

#include "platform/core/scene.hpp"

namespace chipstorm {

// m_end_screen: "" (play on), "death" (the robot falls 2 s into the first run) or
// "clear" (its boss falls then); the bot stops tapping once the screen is up.
// False for an unknown screen name.
bool install_bot(engine::Scene& m_scene, const std::string& m_end_screen);

}  // namespace chipstorm
