#include "platform/core/life_token.hpp"

#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

using Cell = std::atomic<std::uint32_t>;

// Cells in fixed blocks that never move or go away, so a LifeRef may read its cell at any time.
class LifeCells {
public:
    Cell* take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) grow();
        Cell* cell = free_.back();
        free_.pop_back();
        return cell;
    }
    void give_back(Cell* cell) {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(cell);
    }

private:
    static constexpr std::size_t block_cells = 1024;

    void grow() {
        blocks_.push_back(std::make_unique<Cell[]>(block_cells));
        Cell* block = blocks_.back().get();
        // Taken from the back: the block's cells go out in address order.
        for (std::size_t i = block_cells; i-- > 0;) free_.push_back(&block[i]);
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    std::vector<Cell*> free_;
};

LifeCells& life_cells() {
    // Never destroyed: a token that ends during static destruction still finds its cell.
    alignas(LifeCells) static unsigned char storage[sizeof(LifeCells)];
    static LifeCells* const cells = new (storage) LifeCells();
    return *cells;
}

}  // namespace

LifeToken::LifeToken() : cell_(life_cells().take()), generation_(cell_->load(std::memory_order_relaxed)) {}

LifeToken::~LifeToken() {
    const std::uint32_t next = generation_ + 1;
    cell_->store(next, std::memory_order_release);
    // A generation that came round again could match a reference from long ago.
    if (next != std::numeric_limits<std::uint32_t>::max()) life_cells().give_back(cell_);
}

}  // namespace engine
