#pragma once
// A rounded rectangle as pixel rows, for windows whose corners must show what lies below.

#include "app/platform/x11/pixel_geometry.h"

namespace nimbril {

// Rows of equal width merged into one rectangle. The radius is clamped to half the shorter side;
// a radius that is not a number, or not above 0, gives the plain rectangle.
PixelRegion roundedRectRegion(const PixelRect& rect, double radius);

}  // namespace nimbril
