#pragma once
// The novice quest line; for now only the guide link the lobby follows.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class NoviceQuest : public engine::ComponentOf<NoviceQuest> {
public:
    // Opens the screen the current quest points at; nothing to open yet.
    void novice_link() {}
};

}  // namespace chipstorm
