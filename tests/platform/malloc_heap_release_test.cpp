#include "app/platform/memory/malloc_heap_release.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace nimbril {
namespace malloc_heap_release_test {

// The process's resident anonymous memory, in kB, as the kernel counts it (unused where the
// address sanitizer runs: the test skips there).
[[maybe_unused]] long residentAnonymousKB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("RssAnon:")) continue;
        const std::size_t digits = line.find_first_of("0123456789");
        long kb = 0;
        if (digits != std::string::npos) std::from_chars(line.data() + digits, line.data() + line.size(), kb);
        return kb;
    }
    return -1;
}

TEST(MallocHeapRelease, HandsBackThePagesFreedBelowABlockStillInUse) {
#if defined(NIMBRIL_SANITIZED_APP)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own pages";
#else
    // 48 MB of small blocks, all freed but the last: it holds the heap's top, so nothing is
    // handed back by itself.
    constexpr std::size_t kBlocks = 48 * 1024 / 8;
    std::vector<char*> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(8 * 1024)));
        std::memset(blocks.back(), 1, 8 * 1024);
    }
    for (std::size_t i = 0; i + 1 < kBlocks; ++i) std::free(blocks[i]);
    const long before = residentAnonymousKB();
    MallocHeapRelease().release();
    const long after = residentAnonymousKB();
    std::free(blocks.back());
    ASSERT_GT(before, 0);
    EXPECT_LT(after, before - 32 * 1024) << "before " << before << " kB, after " << after << " kB";
#endif
}

}  // namespace malloc_heap_release_test
}  // namespace nimbril
