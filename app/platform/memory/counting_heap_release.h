#pragma once

#include "app/platform/memory/heap_release.h"

namespace nimbril {

// Counts the releases asked for, and gives nothing back.
class CountingHeapRelease final : public HeapRelease {
public:
    void release() override { ++releases; }
    int releases = 0;
};

}  // namespace nimbril
