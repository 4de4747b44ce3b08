#include "app/notch/wheel_scroll.h"

#include <QWheelEvent>

namespace nimbril {

ScrollEvent scrollEventFrom(const QWheelEvent& event) {
    using Phase = ScrollEvent::Phase;
    ScrollEvent scroll;
    switch (event.phase()) {
        case Qt::NoScrollPhase:
            scroll.phase = Phase::none;
            break;
        case Qt::ScrollBegin:
            scroll.phase = Phase::began;
            break;
        case Qt::ScrollUpdate:
            scroll.phase = Phase::changed;
            break;
        case Qt::ScrollEnd:
            scroll.phase = Phase::ended;
            break;
        case Qt::ScrollMomentum:
            scroll.phase = Phase::changed;
            scroll.momentum = true;
            break;
    }
    // angleDelta counts eighths of a degree.
    scroll.deltaY = !event.pixelDelta().isNull() ? event.pixelDelta().y() : event.angleDelta().y() / 8.0;
    scroll.invertedFromDevice = event.inverted();
    return scroll;
}

}  // namespace nimbril
