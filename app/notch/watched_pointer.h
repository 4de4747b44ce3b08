#pragma once

#include "app/base/wired.h"
#include "app/notch/notch_window_ports.h"
#include "app/platform/x11/pointer_watch.h"

namespace nimbril {

// The desktop's pointer as every notch reads it: the watch's location in points and whether
// the left button is down, and each move and press passed on once, in points.
class WatchedPointer final : public PointerPort {
public:
    // `ratio`: device pixels per point. Connects the watch's callbacks.
    explicit WatchedPointer(PointerWatch& watch, double ratio = 1.0);
    // Leaves the watch connected to nothing that is gone.
    ~WatchedPointer() override;
    WatchedPointer(const WatchedPointer&) = delete;
    WatchedPointer& operator=(const WatchedPointer&) = delete;

    Point location() const override;
    bool leftButtonPressed() const override { return m_leftPressed; }

    Wired<void(Point)> onMove{"WatchedPointer::onMove"};
    // A button went down anywhere on the desktop (1 left, 2 middle, 3 right).
    Wired<void(int button, Point at)> onPress{"WatchedPointer::onPress"};
    // A button came up anywhere on the desktop.
    Wired<void(int button, Point at)> onRelease{"WatchedPointer::onRelease"};

private:
    Point points(PixelPoint p) const;

    PointerWatch& m_watch;
    double m_ratio;
    bool m_leftPressed = false;
    // Where the pointer last was, for when the server does not answer.
    Point m_last;
};

}  // namespace nimbril
