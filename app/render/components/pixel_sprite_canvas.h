#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/pixel_art.h"

namespace nimbril {

// Draws a named pixel sprite as filled squares at the item's height: cell = height / rows,
// fractional, never snapped; the width follows as cell × the sprite's width. Body pixels take
// the tint, the rest their fixed colours. PixelSprite.qml wraps it with the hop.
class PixelSpriteCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(double cell READ cell NOTIFY cellChanged)

public:
    explicit PixelSpriteCanvas(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QColor tint() const { return m_tint; }
    void setTint(const QColor& tint);
    double cell() const;

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void tintChanged();
    void cellChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void refit();

    QString m_name;
    QColor m_tint;
    PixelArt::Sprite m_sprite;
};

}  // namespace nimbril
