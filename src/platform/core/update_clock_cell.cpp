#include "platform/core/update_clock_cell.hpp"

#include "platform/core/cell_pool.hpp"

namespace engine {

UpdateClockCell::UpdateClockCell() : clock_(CellPool<UpdateClock>::shared().take()) {
    *clock_ = UpdateClock{};  // a cell given back keeps its last owner's clock
}

UpdateClockCell::~UpdateClockCell() {
    CellPool<UpdateClock>::shared().give_back(clock_);
}

}  // namespace engine
