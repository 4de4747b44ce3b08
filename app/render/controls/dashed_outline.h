#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// A rounded rectangle's outline drawn inside its edge, solid or dashed (QtQuick.Shapes is not
// installed): the empty colour chip, the empty file well, and the drop page and editor.
class DashedOutline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    // Points on and off; 0 on draws a solid line.
    Q_PROPERTY(double dash READ dash WRITE setDash NOTIFY changed)
    Q_PROPERTY(double gap READ gap WRITE setGap NOTIFY changed)

public:
    explicit DashedOutline(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double dash() const { return m_dash; }
    void setDash(double dash);
    double gap() const { return m_gap; }
    void setGap(double gap);

signals:
    void changed();

private:
    void set(double& field, double value);

    QColor m_color = Qt::white;
    double m_radius = 0;
    double m_lineWidth = 1;
    double m_dash = 3;
    double m_gap = 3;
};

}  // namespace nimbril
