#pragma once
// Backs the heap with huge pages where the system hands them out on request (Linux with
// transparent huge pages on "madvise"). A battle frame walks thousands of small blocks spread
// over the heap (monsters, their objects and bodies); on 4 KiB pages most of those misses also
// miss the TLB, and a page walk (nested, under a hypervisor) costs more than the miss itself.

namespace engine {

// Call first thing in main, before the heap fills. False where nothing was changed.
bool back_heap_with_huge_pages();

}  // namespace engine
