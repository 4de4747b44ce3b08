#pragma once

namespace nimbril {

// Hands the allocator's free pages back to the system. A long-running program's heap keeps the
// pages that start-up and closed views freed between the blocks still in use; until handed back
// they stay resident.
class HeapRelease {
public:
    virtual ~HeapRelease() = default;
    virtual void release() = 0;
};

}  // namespace nimbril
