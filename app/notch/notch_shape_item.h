#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The notch's black outline filled at the item's size, and the only place that takes the
// pointer: points outside the outline fall through (an item's containmentMask). The radii
// animate; the outline is drawn again at every step.
class NotchShapeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchShapeFill)
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY shapeChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit NotchShapeItem(QQuickItem* parent = nullptr);

    double topRadius() const { return m_topRadius; }
    void setTopRadius(double radius);
    double bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(double radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;
    Q_INVOKABLE bool contains(const QPointF& point) const override;

signals:
    void shapeChanged();
    void colorChanged();

protected:
    // No node while the item is less than a device pixel high or wide, as a notch tucking away
    // is on its last frames: the surface it would paint into has no pixels. The painted item
    // itself stops only at zero, and is asked for its node even while hidden.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    double m_topRadius = 6;
    double m_bottomRadius = 10;
    QColor m_color = Qt::black;
};

}  // namespace nimbril
