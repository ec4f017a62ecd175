// The heap's huge-page advice: blocks taken after it come from memory that carries the advice
// (the kernel's "hg" flag on their mapping), including memory the heap only grows into later.

#include "platform/base/huge_pages.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The VmFlags of the mapping that holds m_at, from /proc/self/smaps ("" when not found).
std::string flags_of(const void* m_at) {
    const auto at = reinterpret_cast<std::uintptr_t>(m_at);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

bool advised(const void* m_at) {
    return flags_of(m_at).find(" hg") != std::string::npos;
}

TEST(HugePages, BlocksTakenAfterTheAdviceLieInAdvisedMemory) {
    if (!engine::back_heap_with_huge_pages()) GTEST_SKIP() << "no huge pages on request here";
    struct Case {
        const char* name;
        std::size_t bytes;
        int count;
    };
    // Small blocks as a crowd takes them; enough of them to push the heap far past what it
    // held when the advice was given.
    for (const Case c : {Case{"small", 200, 4000}, Case{"grown", 4096, 40000}}) {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < c.count; ++i) blocks.emplace_back(new char[c.bytes]);
        EXPECT_TRUE(advised(blocks.front().get())) << c.name << ": " << flags_of(blocks.front().get());
        EXPECT_TRUE(advised(blocks.back().get())) << c.name << ": " << flags_of(blocks.back().get());
    }
}

}  // namespace
