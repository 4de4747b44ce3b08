#include "app/notch/watched_pointer.h"

#include <cmath>

namespace nimbril {

WatchedPointer::WatchedPointer(PointerWatch& watch, double ratio)
    : m_watch(watch), m_ratio(std::isfinite(ratio) && ratio > 0 ? ratio : 1.0) {
    m_watch.onMove = [this](PixelPoint p) {
        m_last = points(p);
        onMove(m_last);
    };
    m_watch.onButton = [this](PointerButtonEvent event) {
        if (event.button == 1) m_leftPressed = event.pressed;
        m_last = points(event.location);
        if (event.pressed)
            onPress(event.button, m_last);
        else
            onRelease(event.button, m_last);
    };
}

WatchedPointer::~WatchedPointer() {
    m_watch.onMove = [](PixelPoint) {};
    m_watch.onButton = [](PointerButtonEvent) {};
}

Point WatchedPointer::points(PixelPoint p) const { return {p.x / m_ratio, p.y / m_ratio}; }

Point WatchedPointer::location() const {
    if (const auto now = m_watch.location()) return points(*now);
    return m_last;
}

}  // namespace nimbril
