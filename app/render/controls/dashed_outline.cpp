#include "app/render/controls/dashed_outline.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace nimbril {

DashedOutline::DashedOutline(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &DashedOutline::changed, this, [this] { update(); });
}

void DashedOutline::paint(QPainter* painter) {
    const double line = std::clamp(m_lineWidth, 0.0, 100.0);
    if (line <= 0 || width() <= line || height() <= line) return;
    QPen pen(m_color, line);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_dash > 0) {
        // Qt measures dashes in line widths.
        pen.setDashPattern({m_dash / line, std::max(m_gap, 0.0) / line});
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Inside the edge: the stroke's centre runs half a line in.
    const QRectF inner = QRectF(0, 0, width(), height()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    const double radius = std::clamp(m_radius - line / 2, 0.0, std::min(inner.width(), inner.height()) / 2);
    painter->drawRoundedRect(inner, radius, radius);
}

void DashedOutline::set(double& field, double value) {
    if (!std::isfinite(value) || field == value) return;
    field = value;
    emit changed();
}

void DashedOutline::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    emit changed();
}

void DashedOutline::setRadius(double radius) { set(m_radius, radius); }
void DashedOutline::setLineWidth(double width) { set(m_lineWidth, width); }
void DashedOutline::setDash(double dash) { set(m_dash, dash); }
void DashedOutline::setGap(double gap) { set(m_gap, gap); }

}  // namespace nimbril
