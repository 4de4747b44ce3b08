#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// A linear gradient from the top-left corner to the bottom-right one, filling the item: the
// imitation desktop behind still pictures of the notch.
class CornerGradientItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CornerGradient)
    Q_PROPERTY(QColor from READ from WRITE setFrom NOTIFY colorsChanged)
    Q_PROPERTY(QColor to READ to WRITE setTo NOTIFY colorsChanged)

public:
    explicit CornerGradientItem(QQuickItem* parent = nullptr);

    QColor from() const { return m_from; }
    void setFrom(const QColor& color);
    QColor to() const { return m_to; }
    void setTo(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void colorsChanged();

private:
    QColor m_from = Qt::black;
    QColor m_to = Qt::black;
};

}  // namespace nimbril
