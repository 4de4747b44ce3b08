#pragma once

#include "app/platform/memory/heap_release.h"

namespace nimbril {

// The C library's allocator, asked to give back every free page of each of its arenas.
class MallocHeapRelease final : public HeapRelease {
public:
    void release() override;
};

}  // namespace nimbril
