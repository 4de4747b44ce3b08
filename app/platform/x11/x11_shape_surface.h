#pragma once
// The shapes of one of our Qt windows, written through Qt's own connection to the server.

#include "app/platform/x11/shape_surface.h"

#include <cstdint>

class QWindow;

namespace nimbril {

class X11ShapeSurface final : public ShapeSurface {
public:
    explicit X11ShapeSurface(QWindow& window) : m_window(window) {}
    void setBounding(const PixelRegion& region) override;
    void setInput(const PixelRegion& region) override;
    bool composited() const override;

private:
    void write(int kind, const PixelRegion& region);
    QWindow& m_window;
    // The compositor's selection, once named.
    mutable std::uint32_t m_compositorSelection = 0;
};

}  // namespace nimbril
