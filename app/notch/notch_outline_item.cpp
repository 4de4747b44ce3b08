#include "app/notch/notch_outline_item.h"

#include "app/notch/notch_painter_path.h"

#include <QPainter>

#include <cmath>

namespace nimbril {
namespace {

// A radius that is not a number draws as none.
double usable(double radius) { return std::isfinite(radius) ? radius : 0; }

}  // namespace

NotchOutline::NotchOutline(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void NotchOutline::setTopRadius(double radius) {
    radius = usable(radius);
    if (radius == m_topRadius) return;
    m_topRadius = radius;
    emit topRadiusChanged();
    update();
}

void NotchOutline::setBottomRadius(double radius) {
    radius = usable(radius);
    if (radius == m_bottomRadius) return;
    m_bottomRadius = radius;
    emit bottomRadiusChanged();
    update();
}

void NotchOutline::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void NotchOutline::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(notchPainterPath({m_topRadius, m_bottomRadius}, QRectF(0, 0, width(), height())), m_color);
}

}  // namespace nimbril
