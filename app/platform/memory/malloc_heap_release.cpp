#include "app/platform/memory/malloc_heap_release.h"

// Any C library header says which C library this is; only glibc's allocator can be asked.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nimbril {

void MallocHeapRelease::release() {
#if defined(__GLIBC__)
    // Zero keeps no slack at the top of the main heap; free pages inside every arena go back too.
    ::malloc_trim(0);
#endif
}

}  // namespace nimbril
