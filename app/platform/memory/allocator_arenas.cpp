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

}  // namespace nimbril
