#pragma once
// The first-run tutorial; the lobby holds it, its steps come later.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class TutorialManager : public engine::ComponentOf<TutorialManager> {};

}  // namespace chipstorm
