#pragma once

#include "app/platform/x11/pixel_geometry.h"

#include <QMetaObject>
#include <QRegion>

#include <functional>
#include <optional>

class QQuickWindow;

namespace nimbril {

// What one of the onboarding's overlay windows shows of its frame on X11, and whether it takes
// clicks there. Without a compositor the server keeps, where a shape leaves a window out, the
// pixels the window showed then, and shows them again the moment the shape takes that part back,
// before any new frame: a window that gave way over a desktop that has changed since would flash
// the old desktop there. So what the shape takes back it takes with the next frame the window
// draws on this thread, written just ahead of that frame's pixels; what it leaves out goes at
// once.
class OverlayWindowShape {
public:
    // `redraw` has the window draw all it shows again in its next frame.
    OverlayWindowShape(QQuickWindow& window, std::function<void()> redraw);
    ~OverlayWindowShape();
    OverlayWindowShape(const OverlayWindowShape&) = delete;
    OverlayWindowShape& operator=(const OverlayWindowShape&) = delete;

    // Shows `shown` (device pixels of the root) of `frame`, taking clicks there when `takesClicks`.
    void set(const PixelRect& frame, const QRegion& shown, bool takesClicks);

private:
    void frameRendered();
    void write(const QRegion& shown, bool aheadOfFrame);

    QQuickWindow& m_window;
    std::function<void()> m_redraw;
    PixelRect m_frame;
    bool m_takesClicks = false;
    // What the server was last told, and what waits for the next frame.
    QRegion m_written;
    std::optional<QRegion> m_next;
    // Whether the window's frames are drawn on its own thread, so that the next one can be waited for.
    bool m_framesFollowed = false;
    QMetaObject::Connection m_rendering;
};

}  // namespace nimbril
