#pragma once
// A wall of the arena that stops monster bullets (player bullets stop at "wall2"
// walls by themselves).

#include "platform/core/component_of.hpp"

namespace chipstorm {

class Wall : public engine::ComponentOf<Wall> {
public:
    void on_trigger_enter(engine::GameObject& m_other) override;
};

}  // namespace chipstorm
