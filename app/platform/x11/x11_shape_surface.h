#pragma once
// The shapes of one of our Qt windows, written through Qt's own connection to the server.

#include "app/platform/x11/shape_surface.h"

#include <cstdint>

class QWindow;

namespace nimbril {

class X11ShapeSurface final : public ShapeSurface {
public:
    // Unless `sendsAtOnce`, a shape waits in the connection for what Qt sends next (a frame's
    // pixels, or whatever it sends at the event loop's next turn), so it reaches the server with
    // them rather than ahead of them.
    explicit X11ShapeSurface(QWindow& window, bool sendsAtOnce = true) : m_window(window), m_sendsAtOnce(sendsAtOnce) {}
    void setBounding(const PixelRegion& region) override;
    void setInput(const PixelRegion& region) override;
    bool composited() const override;

private:
    void write(int kind, const PixelRegion& region);
    QWindow& m_window;
    bool m_sendsAtOnce;
    // The compositor's selection, once named.
    mutable std::uint32_t m_compositorSelection = 0;
};

}  // namespace nimbril
