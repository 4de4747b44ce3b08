#pragma once

#include "app/platform/memory/heap_release.h"
#include "app/platform/scheduler.h"

namespace nimbril {

// Releases the heap once things have settled: `kSettleSeconds` after the last of a run of asks
// (start-up finishing, a panel closing), so views still fading out have gone and a burst of asks
// costs one release.
class SettledHeapRelease {
public:
    static constexpr double kSettleSeconds = 5;

    SettledHeapRelease(HeapRelease& heap, Scheduler& scheduler) : m_heap(heap), m_task(scheduler) {}

    void ask() {
        m_task.schedule(kSettleSeconds, [this] { m_heap.release(); });
    }

private:
    HeapRelease& m_heap;
    ScheduledTask m_task;
};

}  // namespace nimbril
