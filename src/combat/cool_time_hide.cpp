#include "combat/cool_time_hide.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

void CoolTimeHide::on_enable() {
    shown_for_ = 0.0f;
}

void CoolTimeHide::update() {
    // Scaled time: a paused battle keeps its effects where they are.
    shown_for_ += time().delta_time();
    if (shown_for_ >= targetCooltime) game_object().set_active(false);
}

}  // namespace chipstorm
