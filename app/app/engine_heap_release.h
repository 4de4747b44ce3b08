#pragma once

#include "app/platform/memory/heap_release.h"

class QQmlEngine;
class QQuickWindow;

namespace nimbril {

// The views' garbage first, then the heap: what closed views leave behind is only freed once the
// QML engine has collected it and the deletions it queued have run, so a release before that
// would find little to give back.
class EngineHeapRelease final : public HeapRelease {
public:
    // `engine`: none releases the heap alone.
    EngineHeapRelease(QQmlEngine* engine, HeapRelease& heap) : m_engine(engine), m_heap(heap) {}

    void release() override;
    // Once views made of many types have gone from `window`, to be made again only when next
    // needed: the engine also drops the types no view uses any more, and the window the caches of
    // what it drew, before the heap is released.
    void releaseViews(QQuickWindow& window);

private:
    QQmlEngine* m_engine;
    HeapRelease& m_heap;
};

}  // namespace nimbril
