#pragma once
// The life of a scene object or component, as handles see it. Each owner holds a LifeToken,
// which takes a cell of a shared table for as long as it lives; the cell holds a generation
// that moves on when the token goes. A LifeRef remembers the cell and the generation it saw,
// so "is it still there" is one read of a small dense table, not of a heap block per owner.
// Cells are reused (newest freed first); a reused cell's generation differs from every
// LifeRef taken before, and a cell whose generation would wrap is never used again.

#include <atomic>
#include <cstdint>

namespace engine {

class LifeRef {
public:
    LifeRef() = default;
    [[nodiscard]] bool expired() const {
        return cell_ == nullptr || cell_->load(std::memory_order_acquire) != generation_;
    }
    void reset() { cell_ = nullptr; }
    // Where expired() reads, for a walk that asks the memory for it ahead (none for no target).
    [[nodiscard]] const void* cell() const { return cell_; }

private:
    friend class LifeToken;
    LifeRef(const std::atomic<std::uint32_t>* cell, std::uint32_t generation)
        : cell_(cell), generation_(generation) {}

    const std::atomic<std::uint32_t>* cell_ = nullptr;
    std::uint32_t generation_ = 0;
};

class LifeToken {
public:
    LifeToken();
    ~LifeToken();
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    [[nodiscard]] LifeRef ref() const { return {cell_, generation_}; }

private:
    std::atomic<std::uint32_t>* cell_;
    std::uint32_t generation_;
};

}  // namespace engine
