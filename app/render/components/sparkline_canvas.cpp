#include "app/render/components/sparkline_canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <limits>
#include <vector>

#include "app/design/qt_colors.h"
#include "app/render/components/sparkline_geometry.h"

namespace nimbril {
SparklineCanvas::SparklineCanvas(QQuickItem* parent) : QQuickPaintedItem(parent), m_color(Qt::white) {
    setAntialiasing(true);
    setOpaquePainting(false);
}

void SparklineCanvas::setValues(const QVariantList& values) {
    if (values == m_values) return;
    m_values = values;
    emit valuesChanged();
    update();
}

void SparklineCanvas::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

double SparklineCanvas::bleed() const { return SparklineGeometry::kHaloDiameter / 2; }

void SparklineCanvas::paint(QPainter* painter) {
    const double margin = bleed();
    const double w = width() - 2 * margin;
    const double h = height() - 2 * margin;
    std::vector<double> series;
    series.reserve(std::size_t(m_values.size()));
    for (const QVariant& value : m_values) {
        bool number = false;
        const double v = value.toDouble(&number);
        series.push_back(number ? v : std::numeric_limits<double>::quiet_NaN());
    }
    const auto points = SparklineGeometry::points(series, w, h);
    if (points.empty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(margin, margin);

    QPainterPath line;
    line.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) line.lineTo(points[i].x, points[i].y);

    QPainterPath area(QPointF(points.front().x, h));
    area.connectPath(line);
    area.lineTo(points.back().x, h);
    area.closeSubpath();
    QLinearGradient fade(0, 0, 0, h);
    fade.setColorAt(0, faded(m_color, SparklineGeometry::areaTopOpacity(points, h)));
    fade.setColorAt(1, faded(m_color, 0));
    painter->fillPath(area, fade);

    QPen pen(faded(m_color, SparklineGeometry::kLineOpacity), SparklineGeometry::kLineWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter->strokePath(line, pen);

    const QPointF last(points.back().x, points.back().y);
    painter->setPen(Qt::NoPen);
    painter->setBrush(faded(m_color, SparklineGeometry::kHaloOpacity));
    const double halo = SparklineGeometry::kHaloDiameter / 2;
    painter->drawEllipse(last, halo, halo);
    painter->setBrush(m_color);
    const double dot = SparklineGeometry::kDotDiameter / 2;
    painter->drawEllipse(last, dot, dot);
}

}  // namespace nimbril
