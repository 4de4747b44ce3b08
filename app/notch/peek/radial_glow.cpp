#include "app/notch/peek/radial_glow.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace nimbril {

RadialGlow::RadialGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &RadialGlow::changed, this, [this] { update(); });
}

void RadialGlow::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit changed();
}

void RadialGlow::setCenterOpacity(double opacity) {
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0;
    if (opacity == m_centerOpacity) return;
    m_centerOpacity = opacity;
    emit changed();
}

void RadialGlow::setRadius(double radius) {
    radius = std::isfinite(radius) ? std::max(radius, 0.0) : 0.0;
    if (radius == m_radius) return;
    m_radius = radius;
    emit changed();
}

void RadialGlow::paint(QPainter* painter) {
    if (m_radius <= 0 || m_centerOpacity <= 0) return;
    const QPointF centre(width() / 2, height() / 2);
    QRadialGradient gradient(centre, m_radius);
    QColor inner = m_color;
    inner.setAlphaF(float(m_color.alphaF() * m_centerOpacity));
    QColor outer = m_color;
    outer.setAlphaF(0);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

}  // namespace nimbril
