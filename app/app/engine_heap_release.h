#pragma once

#include "app/platform/memory/heap_release.h"

class QQmlEngine;

namespace nimbril {

// The views' garbage first, then the heap: what closed views leave behind is only freed once the
// QML engine has collected it and the deletions it queued have run, so a release before that
// would find little to give back.
class EngineHeapRelease final : public HeapRelease {
public:
    // `engine`: none releases the heap alone.
    EngineHeapRelease(QQmlEngine* engine, HeapRelease& heap) : m_engine(engine), m_heap(heap) {}

    void release() override;

private:
    QQmlEngine* m_engine;
    HeapRelease& m_heap;
};

}  // namespace nimbril
