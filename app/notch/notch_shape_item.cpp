#include "app/notch/notch_shape_item.h"

#include "app/notch/notch_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbril {
namespace {

QPainterPath outline(const NotchShape& shape, double width, double height) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const NotchShape::Element& e : shape.path({0, 0, width, height})) {
        switch (e.kind) {
            case NotchShape::Element::Kind::move:
                path.moveTo(e.to.x, e.to.y);
                break;
            case NotchShape::Element::Kind::line:
                path.lineTo(e.to.x, e.to.y);
                break;
            case NotchShape::Element::Kind::quad:
                path.quadTo(e.control.x, e.control.y, e.to.x, e.to.y);
                break;
            case NotchShape::Element::Kind::close:
                path.closeSubpath();
                break;
        }
    }
    return path;
}

}  // namespace

NotchShapeItem::NotchShapeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void NotchShapeItem::setTopRadius(double radius) {
    if (radius == m_topRadius) return;
    m_topRadius = radius;
    emit shapeChanged();
    update();
}

void NotchShapeItem::setBottomRadius(double radius) {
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

bool NotchShapeItem::contains(const QPointF& point) const {
    return outline({m_topRadius, m_bottomRadius}, width(), height()).contains(point);
}

}  // namespace nimbril
