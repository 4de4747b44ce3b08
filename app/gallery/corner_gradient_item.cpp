#include "app/gallery/corner_gradient_item.h"

#include <QLinearGradient>
#include <QPainter>

namespace nimbril {

CornerGradientItem::CornerGradientItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void CornerGradientItem::setFrom(const QColor& color) {
    if (color == m_from) return;
    m_from = color;
    emit colorsChanged();
    update();
}

void CornerGradientItem::setTo(const QColor& color) {
    if (color == m_to) return;
    m_to = color;
    emit colorsChanged();
    update();
}

void CornerGradientItem::paint(QPainter* painter) {
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

}  // namespace nimbril
