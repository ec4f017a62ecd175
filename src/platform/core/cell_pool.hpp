// Cells in fixed blocks that never move or go away, handed out and taken back under one
// lock (scenes may run on worker threads). Readers may keep a cell's address for good.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

template <class T>
class CellPool {
public:
    T* take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) grow();
        T* cell = free_.back();
        free_.pop_back();
        return cell;
    }
    void give_back(T* cell) {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(cell);
    }

    // The one pool of its kind, never destroyed: an owner that ends during static destruction
    // still finds it.
    static CellPool& shared() {
        alignas(CellPool) static unsigned char storage[sizeof(CellPool)];
        static CellPool* const pool = new (storage) CellPool();
        return *pool;
    }

private:
    static constexpr std::size_t block_cells = 1024;

    void grow() {
        blocks_.push_back(std::make_unique<T[]>(block_cells));
        T* block = blocks_.back().get();
        // Taken from the back: the block's cells go out in address order.
        for (std::size_t i = block_cells; i-- > 0;) free_.push_back(&block[i]);
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<T*> free_;
};

}  // namespace engine
