#pragma once
// Qt's regions and outlines as the pixel rectangles the shape extension takes. Outlines are drawn
// in a window's own coordinates; `ratio` is its device pixel ratio.

#include "app/platform/x11/pixel_geometry.h"

class QPainterPath;
class QRegion;

namespace nimbril {

PixelRegion pixelRegion(const QRegion& region, double ratio = 1.0);

// The pixels the outline fills.
PixelRegion pixelRegion(const QPainterPath& outline, double ratio = 1.0);
// The same pixels as a region of Qt's, to be cut and joined.
QRegion deviceRegion(const QPainterPath& outline, double ratio = 1.0);

}  // namespace nimbril
