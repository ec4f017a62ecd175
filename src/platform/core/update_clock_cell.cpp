#include "platform/core/update_clock_cell.hpp"

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

// Blocks that never move or go away; one lock, for scenes on worker threads.
class ClockCells {
public:
    UpdateClock* take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) grow();
        UpdateClock* cell = free_.back();
        free_.pop_back();
        *cell = UpdateClock{};
        return cell;
    }
    void give_back(UpdateClock* cell) {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(cell);
    }

private:
    static constexpr std::size_t block_cells = 1024;

    void grow() {
        blocks_.push_back(std::make_unique<UpdateClock[]>(block_cells));
        UpdateClock* block = blocks_.back().get();
        // Taken from the back: the block's cells go out in address order.
        for (std::size_t i = block_cells; i-- > 0;) free_.push_back(&block[i]);
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<UpdateClock[]>> blocks_;
    std::vector<UpdateClock*> free_;
};

ClockCells& clock_cells() {
    // Never destroyed: a component that ends during static destruction still gives its cell back.
    alignas(ClockCells) static unsigned char storage[sizeof(ClockCells)];
    static ClockCells* const cells = new (storage) ClockCells();
    return *cells;
}

}  // namespace

UpdateClockCell::UpdateClockCell() : clock_(clock_cells().take()) {}

UpdateClockCell::~UpdateClockCell() {
    clock_cells().give_back(clock_);
}

}  // namespace engine
