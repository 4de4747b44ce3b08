#include "app/platform/memory/allocator_arenas.h"

// Any C library header says which C library this is; only glibc's allocator has arenas to cap.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nimbril {

void limitAllocatorArenas() {
#if defined(__GLIBC__)
    const char* chosen = std::getenv("MALLOC_ARENA_MAX");
    if (chosen == nullptr || *chosen == '\0') ::mallopt(M_ARENA_MAX, 2);
#endif
}

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
    const char* chosen = std::getenv("MALLOC_MMAP_THRESHOLD_");
    // Setting the size at all is what stops the allocator from raising it.
    if (chosen == nullptr || *chosen == '\0') ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace nimbril
