#include "platform/core/life_token.hpp"

#include <cstddef>
#include <limits>

#include "platform/core/cell_pool.hpp"

namespace engine {

namespace {

using Cell = std::atomic<std::uint32_t>;
// A LifeRef may read its cell at any time, so cells never move or go away.
using LifeCells = CellPool<Cell>;

LifeCells& life_cells() {
    return LifeCells::shared();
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
