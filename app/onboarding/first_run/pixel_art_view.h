#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace nimbril {

// One of the onboarding's sprites drawn as filled squares of `cell` points: the fixed palette,
// or an egg's palette whose spots take `spots` when that is set. Its size is the widest row ×
// cell by the rows × cell; no rows, no size.
class PixelArtView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sprite READ sprite WRITE setSprite NOTIFY spriteChanged)
    Q_PROPERTY(double cell READ cell WRITE setCell NOTIFY cellChanged)
    Q_PROPERTY(QColor spots READ spots WRITE setSpots NOTIFY spotsChanged)

public:
    explicit PixelArtView(QQuickItem* parent = nullptr);

    QString sprite() const { return m_sprite; }
    void setSprite(const QString& sprite);
    double cell() const { return m_cell; }
    void setCell(double cell);
    QColor spots() const { return m_spots; }
    void setSpots(const QColor& spots);

    void paint(QPainter* painter) override;

signals:
    void spriteChanged();
    void cellChanged();
    void spotsChanged();

private:
    void refit();

    QString m_sprite;
    double m_cell = 1;
    QColor m_spots;
};

}  // namespace nimbril
