#pragma once
// Owns an UpdateClock in a shared table of fixed blocks, so the clocks of thousands of
// components lie side by side (a few cache lines per hundred) and never move while a
// hook list points at them. Freed cells are handed out again, newest first.

#include "platform/core/update_clock.hpp"

namespace engine {

class UpdateClockCell {
public:
    UpdateClockCell();
    ~UpdateClockCell();
    UpdateClockCell(const UpdateClockCell&) = delete;
    UpdateClockCell& operator=(const UpdateClockCell&) = delete;

    UpdateClock* operator->() const { return clock_; }
    UpdateClock& operator*() const { return *clock_; }
    [[nodiscard]] UpdateClock* get() const { return clock_; }

private:
    UpdateClock* clock_;
};

}  // namespace engine
