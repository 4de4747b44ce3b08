#pragma once

#include "app/platform/memory/heap_release.h"

namespace nimbril {

// A run that keeps its heap's free pages: a release gives nothing back.
class NoHeapRelease final : public HeapRelease {
public:
    void release() override {}
};

}  // namespace nimbril
