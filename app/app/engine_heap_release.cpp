#include "app/app/engine_heap_release.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace nimbril {

void EngineHeapRelease::release() {
    if (m_engine) {
        m_engine->collectGarbage();
        // Called from the event loop's own turn, with no view's code below it on the stack.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_heap.release();
}

void EngineHeapRelease::releaseViews(QQuickWindow& window) {
    if (m_engine) {
        m_engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only what the garbage held is unused now.
        m_engine->trimComponentCache();
    }
    window.releaseResources();
    m_heap.release();
}

}  // namespace nimbril
