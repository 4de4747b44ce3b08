#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// A soft round glow centred in the item: `color` at `centerOpacity` in the middle, fading to
// clear at `radius` points and beyond.
class RadialGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double centerOpacity READ centerOpacity WRITE setCenterOpacity NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit RadialGlow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double centerOpacity() const { return m_centerOpacity; }
    void setCenterOpacity(double opacity);
    double radius() const { return m_radius; }
    void setRadius(double radius);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor m_color = Qt::white;
    double m_centerOpacity = 1;
    double m_radius = 0;
};

}  // namespace nimbril
