#pragma once
// The scene event that opens the boss bar: a moment after the bar group shows (setBoss),
// its frame with the fills comes up (setBoss2), as the warning has had its beat.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class PlayManager;

class BossBarIntro : public engine::ComponentOf<BossBarIntro> {
public:
    PlayManager* _pM = nullptr;
    float delay = 0.6f;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace chipstorm
