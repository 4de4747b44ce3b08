#pragma once

#include <QColor>
#include <QVariantList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// Paints a sparkline: the area under the line in a fading gradient, the line, and a dot with
// a halo on the last value. The chart fills the item less `bleed` on every side, the room the
// dot's halo needs to reach past the chart's edge; Sparkline.qml sets it so around the chart.
class SparklineCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double bleed READ bleed CONSTANT)

public:
    explicit SparklineCanvas(QQuickItem* parent = nullptr);

    // Numbers, oldest first; anything else counts as a value that is not finite.
    QVariantList values() const { return m_values; }
    void setValues(const QVariantList& values);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double bleed() const;

    void paint(QPainter* painter) override;

signals:
    void valuesChanged();
    void colorChanged();

private:
    QVariantList m_values;
    QColor m_color;
};

}  // namespace nimbril
