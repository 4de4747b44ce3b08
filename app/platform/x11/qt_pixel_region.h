#pragma once
// Qt's regions and outlines as the pixel rectangles the shape extension takes. Outlines are drawn
// in a window's own coordinates; `ratio` is its device pixel ratio.

#include "app/platform/x11/pixel_geometry.h"

class QPainterPath;
class QRegion;

namespace nimbril {

PixelRegion pixelRegion(const QRegion& region, double ratio = 1.0);

// The pixels the outline fills. The caller unites the old and the new outline while one becomes
// the other, so nothing drawn during the change is cut off.
PixelRegion pixelRegion(const QPainterPath& outline, double ratio = 1.0);

}  // namespace nimbril
