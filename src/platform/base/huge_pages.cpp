#include "platform/base/huge_pages.hpp"

#include <climits>
#include <cstddef>
#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

#if defined(__linux__) && defined(__GLIBC__)

bool back_heap_with_huge_pages() {
    constexpr int reserve = 256 << 20;
    // The advice covers the heap as it is; growing the heap later makes a mapping without it.
    // So the heap grows now by a large reserve (a battle's heap fits in it; blocks of any size
    // come from it while it lasts) and never gives its top back (a regrown top would be a new
    // mapping). Past the reserve the heap goes on in plain pages.
    if (mallopt(M_TOP_PAD, reserve) == 0 || mallopt(M_TRIM_THRESHOLD, INT_MAX) == 0) return false;
    // Make the heap grow now: take blocks until the break moves (the top may have room left).
    const auto* before = static_cast<const char*>(sbrk(0));
    constexpr std::size_t probe_size = 64 << 10;
    constexpr std::size_t max_probes = 256;
    void* probes[max_probes] = {};
    std::size_t taken = 0;
    while (taken < max_probes && static_cast<const char*>(sbrk(0)) == before) {
        probes[taken] = malloc(probe_size);  // NOLINT: the heap itself is what is set up here
        if (!probes[taken]) break;
        ++taken;
    }
    for (std::size_t i = 0; i < taken; ++i) free(probes[i]);  // NOLINT
    auto* end = static_cast<char*>(sbrk(0));
    if (end == before) return false;
    // The main heap is one run of memory ending at the break.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(end) - mallinfo2().arena) & ~(page - 1);
    const auto length = reinterpret_cast<std::uintptr_t>(end) - begin;
    return madvise(reinterpret_cast<void*>(begin), length, MADV_HUGEPAGE) == 0;
}

#else

bool back_heap_with_huge_pages() {
    return false;
}

#endif

}  // namespace engine
