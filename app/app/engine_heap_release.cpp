#include "app/app/engine_heap_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>

namespace nimbril {

void EngineHeapRelease::release() {
    if (m_engine) {
        m_engine->collectGarbage();
        // Called from the event loop's own turn, with no view's code below it on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_heap.release();
}

}  // namespace nimbril
