#pragma once
// Hides its object targetCooltime seconds (battle time) after it was shown: pooled
// effects such as impacts put themselves back once they have played.

#include "platform/core/component_of.hpp"

namespace chipstorm {

class CoolTimeHide : public engine::ComponentOf<CoolTimeHide> {
public:
    float targetCooltime = 0.3f;

    void on_enable() override;
    void update() override;

private:
    float shown_for_ = 0.0f;
};

}  // namespace chipstorm
