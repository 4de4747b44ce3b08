#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The notch's black outline filled at the item's size, and the only place that takes the
// pointer: points outside the outline fall through (an item's containmentMask). The radii
// animate; the outline is drawn again at every step, its corners from a small picture made again
// only when the radii change, so a notch that grows or shrinks draws no picture of its whole size.
class NotchShapeItem : public QQuickItem {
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

    Q_INVOKABLE bool contains(const QPointF& point) const override;

signals:
    void shapeChanged();
    void colorChanged();

protected:
    // No node while the item is less than a device pixel high or wide, as a notch tucking away
    // is on its last frames: there is nothing to fill.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    double m_topRadius = 6;
    double m_bottomRadius = 10;
    QColor m_color = Qt::black;
};

}  // namespace nimbril
