#pragma once
// Swallows every press over its rect, drawn or not, so that what lies below
// (buttons, the joystick, the battle field) never sees it. Used behind pop-ups.

#include "platform/core/component_of.hpp"

namespace engine {

class InputBlocker : public ComponentOf<InputBlocker> {};

}  // namespace engine
