#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// The squares drawn under a translucent colour: light grey 0.95 with darker 0.8 squares of
// `cell` points where column + row is even, the top-left one dark.
class Checkerboard : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cell READ cell WRITE setCell NOTIFY cellChanged)
    // Clipped to a rounded rectangle of this corner radius.
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY cellChanged)

public:
    explicit Checkerboard(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    double cell() const { return m_cell; }
    void setCell(double cell);
    double radius() const { return m_radius; }
    void setRadius(double radius);

signals:
    void cellChanged();

private:
    double m_cell = 8;
    double m_radius = 0;
};

}  // namespace nimbril
