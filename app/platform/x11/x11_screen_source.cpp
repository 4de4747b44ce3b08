#include "app/platform/x11/x11_screen_source.h"

#include <cmath>

namespace nimbril {
namespace {

Rect points(const PixelRect& rect, double ratio) {
    return {rect.x / ratio, rect.y / ratio, rect.width / ratio, rect.height / ratio};
}

}  // namespace

ScreenInfo screenInfo(const X11Screen& screen, double ratio) {
    // A ratio that is not a positive number would turn every length into nonsense.
    if (!std::isfinite(ratio) || ratio <= 0) ratio = 1.0;
    // No X11 screen reports a camera housing.
    return ScreenInfo{screen.id, points(screen.frame, ratio), points(screen.workArea, ratio), std::nullopt,
                      screen.builtIn};
}

X11ScreenSource::X11ScreenSource(ScreenReader& reader, double ratio)
    : m_reader(reader), m_ratio(ratio), m_screens(read()) {}

std::vector<ScreenInfo> X11ScreenSource::read() {
    std::vector<ScreenInfo> screens;
    for (const auto& screen : m_reader.readScreens())
        if (screen.id != 0 && !screen.frame.isEmpty()) screens.push_back(screenInfo(screen, m_ratio));
    return screens;
}

void X11ScreenSource::refresh() {
    auto screens = read();
    if (screens == m_screens) return;
    m_screens = std::move(screens);
    if (m_changed) m_changed();
}

}  // namespace nimbril
