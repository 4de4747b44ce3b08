#include "app/render/components/progress_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/components/progress_look.h"

namespace nimbril {
namespace {

QPen dashedPen(const QColor& color, double width, ProgressLook::Dashes dashes) {
    QPen pen(faded(color, ProgressLook::kDashOpacity), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt counts a dash pattern in pen widths, as the look writes it.
    pen.setDashPattern({dashes.on, dashes.off});
    pen.setDashOffset(0);
    return pen;
}

void addCapsule(QPainterPath& path, const QRectF& rect) {
    const double radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
}

}  // namespace

ProgressCanvas::ProgressCanvas(QQuickItem* parent) : QQuickPaintedItem(parent), m_color(Qt::white) {
    setAntialiasing(true);
    setOpaquePainting(false);
}

void ProgressCanvas::setFraction(double fraction) {
    if (fraction == m_fraction || (std::isnan(fraction) && std::isnan(m_fraction))) return;
    m_fraction = fraction;
    emit fractionChanged();
    update();
}

void ProgressCanvas::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

ProgressBarCanvas::ProgressBarCanvas(QQuickItem* parent) : ProgressCanvas(parent) {}

double ProgressBarCanvas::bleed() const { return height() / 2; }

void ProgressBarCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    ProgressCanvas::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height()) emit bleedChanged();
}

void ProgressBarCanvas::paint(QPainter* painter) {
    const double h = height();
    const double margin = bleed();
    const double w = width() - 2 * margin;
    if (h <= 0 || w < 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(margin, 0);

    QPainterPath track;
    addCapsule(track, QRectF(0, 0, w, h));
    painter->fillPath(track, toQColor(NotchPalette::fill));
    if (ProgressLook::isIndeterminate(fraction())) {
        painter->setPen(dashedPen(color(), h, ProgressLook::kBarDashes));
        painter->drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
        return;
    }
    const double filled = ProgressLook::barShare(fraction()) * w;
    if (filled <= 0) return;
    QPainterPath fill;
    addCapsule(fill, QRectF(0, 0, filled, h));
    painter->fillPath(fill, color());
}

ProgressRingCanvas::ProgressRingCanvas(QQuickItem* parent) : ProgressCanvas(parent) {}

void ProgressRingCanvas::setLineWidth(double width) {
    if (width == m_lineWidth) return;
    m_lineWidth = width;
    emit lineWidthChanged();
    emit bleedChanged();
    update();
}

double ProgressRingCanvas::bleed() const { return std::max(0.0, m_lineWidth) / 2 + 1; }

void ProgressRingCanvas::paint(QPainter* painter) {
    const double margin = bleed();
    const double w = width() - 2 * margin;
    const double h = height() - 2 * margin;
    const double diameter = std::min(w, h);
    if (diameter <= 0 || !(m_lineWidth > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF circle(margin + (w - diameter) / 2, margin + (h - diameter) / 2, diameter, diameter);

    QPen track(toQColor(NotchPalette::fill), m_lineWidth);
    track.setCapStyle(Qt::FlatCap);
    painter->setPen(track);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);

    // From 12 o'clock clockwise; Qt counts angles anticlockwise from 3 o'clock.
    const bool open = ProgressLook::isIndeterminate(fraction());
    const double share = open ? 1.0 : ProgressLook::ringShare(fraction());
    QPainterPath arc;
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -360 * share);
    if (open) {
        painter->strokePath(arc, dashedPen(color(), m_lineWidth, ProgressLook::kRingDashes));
        return;
    }
    QPen pen(color(), m_lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter->strokePath(arc, pen);
}

}  // namespace nimbril
