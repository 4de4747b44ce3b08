#pragma once
// The outline of a window: the bounding shape is what it paints (outside it the windows below
// show, with or without a compositor), the input shape is where it takes clicks.

#include "app/platform/x11/pixel_geometry.h"

namespace nimbril {

class ShapeSurface {
public:
    virtual ~ShapeSurface() = default;
    // In the window's own pixels.
    virtual void setBounding(const PixelRegion& region) = 0;
    // Empty: every click passes through to the windows below.
    virtual void setInput(const PixelRegion& region) = 0;
    // Whether a compositor draws the screen: then what the window leaves transparent inside its
    // bounding shape shows the windows below, and without one it shows black.
    virtual bool composited() const = 0;
};

}  // namespace nimbril
