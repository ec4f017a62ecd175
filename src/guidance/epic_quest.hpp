#pragma once
// The epic quest line; the lobby holds it, its screens come later.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class EpicQuest : public engine::ComponentOf<EpicQuest> {};

}  // namespace chipstorm
