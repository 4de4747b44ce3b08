#pragma once
// Writes a window's shapes only when they change: the pointer re-evaluates them on every move,
// and each write is a round of work for the X server.

#include "app/platform/x11/shape_surface.h"

#include <optional>

namespace nimbril {

class ShapeWriter {
public:
    explicit ShapeWriter(ShapeSurface& surface) : m_surface(surface) {}
    void setBounding(const PixelRegion& region);
    void setInput(const PixelRegion& region);
    // The window was made again and lost its shapes: the next writes go through.
    void forget();

private:
    ShapeSurface& m_surface;
    std::optional<PixelRegion> m_bounding;
    std::optional<PixelRegion> m_input;
};

}  // namespace nimbril
