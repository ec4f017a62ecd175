#pragma once
// The body tints the crowd pass gives a monster by its ailment (scene values of the battle).

#include "platform/render/color.hpp"

namespace chipstorm {

struct MonsterTints {
    engine::Color color_iced_monster = engine::Color::white();
    engine::Color color_fired_monster = engine::Color::white();
    engine::Color color_poisoned_monster = engine::Color::white();
};

}  // namespace chipstorm
