#include "app/platform/x11/overlay_window.h"

#include "app/platform/x11/x11_stacking.h"

#include <QColor>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace nimbril {

void makeOverlayWindow(QQuickWindow& window, const PixelRect& frame, bool acceptsFocus) {
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint |
                    Qt::NoDropShadowWindowHint);
    setOverlayAcceptsFocus(window, acceptsFocus);
    window.setColor(Qt::transparent);
    placeOverlayWindow(window, frame);
}

void setOverlayAcceptsFocus(QWindow& window, bool acceptsFocus) {
    window.setFlag(Qt::WindowDoesNotAcceptFocus, !acceptsFocus);
}

void showOverlayWindow(QWindow& window) {
    // Stacked while still unmapped: the server keeps that place when the window is mapped.
    window.create();
    raiseBelowScreenCovers(window);
    window.show();
}

void placeOverlayWindow(QWindow& window, const PixelRect& frame) {
    const double ratio = window.devicePixelRatio() > 0 ? window.devicePixelRatio() : 1.0;
    const auto scaled = [ratio](int value) { return static_cast<int>(std::lround(value / ratio)); };
    window.setGeometry(scaled(frame.x), scaled(frame.y), scaled(frame.width), scaled(frame.height));
}

}  // namespace nimbril
