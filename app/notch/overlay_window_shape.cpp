#include "app/notch/overlay_window_shape.h"

#include "app/platform/x11/qt_pixel_region.h"
#include "app/platform/x11/shape_writer.h"
#include "app/platform/x11/x11_shape_surface.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QThread>

#include <utility>

namespace nimbril {

OverlayWindowShape::OverlayWindowShape(QQuickWindow& window, std::function<void()> redraw)
    : m_window(window), m_redraw(std::move(redraw)) {
    // Told between drawing a frame and putting its pixels in the window; a renderer of its own
    // thread is not followed, and its shapes go at once.
    m_rendering = QObject::connect(
        &m_window, &QQuickWindow::afterRendering, &m_window,
        [this] {
            if (QThread::currentThread() == m_window.thread()) frameRendered();
        },
        Qt::DirectConnection);
}

OverlayWindowShape::~OverlayWindowShape() { QObject::disconnect(m_rendering); }

void OverlayWindowShape::set(const PixelRect& frame, const QRegion& shown, bool takesClicks) {
    // Windows have shapes on X11 only.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const bool sameFrame = frame == m_frame;
    const bool clicksAlike = takesClicks == m_takesClicks;
    m_frame = frame;
    m_takesClicks = takesClicks;
    // A window placed anew is drawn anew where it lies.
    const bool takesBack = sameFrame && !(shown - m_written).isEmpty();
    if (!takesBack || !m_framesFollowed || !m_window.isExposed()) {
        m_next.reset();
        if (shown != m_written || !sameFrame || !clicksAlike) write(shown, false);
        return;
    }
    write(shown.intersected(m_written), false);
    m_next = shown;
    if (m_redraw) m_redraw();
    m_window.update();
}

void OverlayWindowShape::frameRendered() {
    m_framesFollowed = true;
    if (const auto next = std::exchange(m_next, std::nullopt)) write(*next, true);
}

void OverlayWindowShape::write(const QRegion& shown, bool aheadOfFrame) {
    m_written = shown;
    const QRegion local =
        shown.translated(-m_frame.x, -m_frame.y).intersected(QRect(0, 0, m_frame.width, m_frame.height));
    // Ahead of a frame the shape waits in the connection for the frame's pixels, and reaches the
    // server with them.
    X11ShapeSurface surface(m_window, !aheadOfFrame);
    ShapeWriter writer(surface);
    writer.setBounding(pixelRegion(local));
    writer.setInput(m_takesClicks ? pixelRegion(local) : PixelRegion{});
}

}  // namespace nimbril
