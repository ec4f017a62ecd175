#pragma once
// The time a component keeps for itself, in a form the update pass can move on without
// calling the component. A component whose update mostly just lets time pass (an animator
// between frames, events and state ends) hands one to the pass: while a frame's step keeps
// the time below `until`, the pass adds it and skips the call, reading one small dense
// record instead of the component and its object. The component sets `until` low (or
// -infinity) whenever it must look at the next frame itself.
//
// A frame adds double(dt) * scale * rate, dt being the scaled or unscaled frame time, which
// is the sum the component's own update would make. Its update must do nothing on a frame
// whose dt or scale is not positive.

#include <limits>

namespace engine {

struct UpdateClock {
    double time = 0.0;
    double until = -std::numeric_limits<double>::infinity();
    float scale = 1.0f;
    float rate = 0.0f;
    bool unscaled = false;

    // True when the frame was only time passing (and it was added); false: call update().
    bool absorb(float scaled_dt, float unscaled_dt) {
        const float dt = unscaled ? unscaled_dt : scaled_dt;
        if (!(dt > 0.0f) || !(scale > 0.0f)) return true;
        const double next =
            time + static_cast<double>(dt) * static_cast<double>(scale) * static_cast<double>(rate);
        if (!(next < until)) return false;
        time = next;
        return true;
    }
    // The next frame goes to the component.
    void hold() { until = -std::numeric_limits<double>::infinity(); }
};

}  // namespace engine
