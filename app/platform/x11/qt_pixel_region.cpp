#include "app/platform/x11/qt_pixel_region.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace nimbril {

namespace {

// A ratio that is not a positive number is taken as 1: a window without a screen yet.
double usableRatio(double ratio) { return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0; }

}  // namespace

PixelRegion pixelRegion(const QRegion& region, double ratio) {
    ratio = usableRatio(ratio);
    PixelRegion pixels;
    for (const QRect& rect : region) {
        const int left = static_cast<int>(std::floor(rect.x() * ratio));
        const int top = static_cast<int>(std::floor(rect.y() * ratio));
        const int right = static_cast<int>(std::ceil((rect.x() + rect.width()) * ratio));
        const int bottom = static_cast<int>(std::ceil((rect.y() + rect.height()) * ratio));
        pixels.push_back({left, top, right - left, bottom - top});
    }
    return pixels;
}

PixelRegion pixelRegion(const QPainterPath& outline, double ratio) { return pixelRegion(deviceRegion(outline, ratio)); }

QRegion deviceRegion(const QPainterPath& outline, double ratio) {
    ratio = usableRatio(ratio);
    const QPolygon polygon = outline.toFillPolygon(QTransform::fromScale(ratio, ratio)).toPolygon();
    return QRegion(polygon, outline.fillRule());
}

}  // namespace nimbril
