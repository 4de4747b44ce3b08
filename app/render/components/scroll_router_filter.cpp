#include "app/render/components/scroll_router_filter.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>

#include "app/render/components/routed_scroll_item.h"

namespace nimbril {

ScrollRouterFilter& ScrollRouterFilter::shared() {
    // Owned by the application, so it goes before the event loop does.
    static ScrollRouterFilter* filter = new ScrollRouterFilter(QCoreApplication::instance());
    return *filter;
}

ScrollRouterFilter::ScrollRouterFilter(QObject* parent) : QObject(parent) {}

ScrollRouterFilter::~ScrollRouterFilter() {
    if (m_installed && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void ScrollRouterFilter::add(RoutedScrollItem* item) {
    if (!item || m_items.contains(item)) return;
    m_items.append(item);
    m_router.add(item->scroller());
    if (!m_installed && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_installed = true;
    }
}

void ScrollRouterFilter::remove(RoutedScrollItem* item) {
    if (!item) return;
    m_items.removeAll(item);
    m_router.remove(item->scroller());
    if (m_router.empty() && m_installed) {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
        m_installed = false;
    }
}

ScrollRouter::Event ScrollRouterFilter::eventOf(const QWheelEvent& wheel, ScrollRouter::WindowId window,
                                                bool& inMomentum) {
    ScrollRouter::Event event;
    event.window = window;
    event.x = wheel.position().x();
    event.y = wheel.position().y();
    // Touchpads report points. A wheel reports eighths of a degree, 15 degrees a notch: one
    // degree is taken as one point, so a notch moves 15 points.
    event.dy = !wheel.pixelDelta().isNull() ? wheel.pixelDelta().y() : wheel.angleDelta().y() / 8.0;
    switch (wheel.phase()) {
        case Qt::NoScrollPhase:
            inMomentum = false;
            break;
        case Qt::ScrollBegin:
            inMomentum = false;
            event.phase = ScrollRouter::Began;
            break;
        case Qt::ScrollUpdate:
            event.phase = ScrollRouter::Changed;
            break;
        case Qt::ScrollMomentum:
            inMomentum = true;
            event.momentumPhase = ScrollRouter::Changed;
            break;
        case Qt::ScrollEnd:
            if (inMomentum)
                event.momentumPhase = ScrollRouter::Ended;
            else
                event.phase = ScrollRouter::Ended;
            inMomentum = false;
            break;
    }
    return event;
}

bool ScrollRouterFilter::eventFilter(QObject* watched, QEvent* event) {
    // Each wheel event is seen once, on its way to its window; the items come after.
    if (event->type() != QEvent::Wheel) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    for (const QPointer<RoutedScrollItem>& item : m_items)
        if (item) item->measure();
    const auto& wheel = static_cast<const QWheelEvent&>(*event);
    const bool passOn = m_router.route(eventOf(wheel, ScrollRouter::WindowId(window), m_inMomentum));
    return !passOn;
}

}  // namespace nimbril
