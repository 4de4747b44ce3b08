#include "app/platform/screens/screen_source.h"

namespace nimbril {

std::optional<std::size_t> screenIndexContaining(Point point, const std::vector<Rect>& frames) {
    // y grows downward: a screen holds its top row and the rows down to, not including, its
    // bottom edge, so the top row of a screen below another is that lower screen's.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Rect& f = frames[i];
        if (point.x >= f.left() && point.x < f.right() && point.y >= f.top() && point.y < f.bottom()) return i;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Rect& f = frames[i];
        if (point.x >= f.left() && point.x <= f.right() && point.y >= f.top() && point.y <= f.bottom()) return i;
    }
    return std::nullopt;
}

void FakeScreenSource::set(std::vector<ScreenInfo> screens) {
    if (screens == m_screens) return;
    m_screens = std::move(screens);
    if (m_changed) m_changed();
}

}  // namespace nimbril
