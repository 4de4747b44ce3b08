#include "app/notch/notch_shape_item.h"

#include "app/notch/notch_painter_path.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGNode>

#include <cmath>

namespace nimbril {
namespace {

// A radius that is not a number draws as none.
double usable(double radius) { return std::isfinite(radius) ? radius : 0; }

QPainterPath outline(const NotchShape& shape, double width, double height) {
    return notchPainterPath(shape, QRectF(0, 0, width, height));
}

}  // namespace

NotchShapeItem::NotchShapeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void NotchShapeItem::setTopRadius(double radius) {
    radius = usable(radius);
    if (radius == m_topRadius) return;
    m_topRadius = radius;
    emit shapeChanged();
    update();
}

void NotchShapeItem::setBottomRadius(double radius) {
    radius = usable(radius);
    if (radius == m_bottomRadius) return;
    m_bottomRadius = radius;
    emit shapeChanged();
    update();
}

void NotchShapeItem::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void NotchShapeItem::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline({m_topRadius, m_bottomRadius}, width(), height()), m_color);
}

QSGNode* NotchShapeItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
    const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (width() * ratio < 1 || height() * ratio < 1) {
        // As the painted item does at zero: nothing else holds the node.
        delete old;
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(old, data);
}

bool NotchShapeItem::contains(const QPointF& point) const {
    return outline({m_topRadius, m_bottomRadius}, width(), height()).contains(point);
}

}  // namespace nimbril
