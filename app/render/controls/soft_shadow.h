#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <tuple>

namespace nimbril {

// A soft shadow of a rounded rectangle, or of a line of text when it has one, blurred as a
// Gaussian whose standard deviation is half the blur radius (so a 10-point blur fades out about 15
// points beyond the edge). The software renderer has no shaders: the blurred picture is made once
// for each size and kept. The shape sits `reach` points inside the item's edges, so the item is
// laid `reach` points wider on every side than the shape it shadows.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double blurRadius READ blurRadius WRITE setBlurRadius NOTIFY changed)
    // The shape's corner radius, at most half its shorter side (a capsule asks for more).
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    // The text whose glyphs cast the shadow, in `font`, its top left at the shape's; none casts
    // the rounded rectangle.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY changed)
    Q_PROPERTY(double reach READ reach NOTIFY changed)
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY drawn)

public:
    explicit SoftShadow(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double blurRadius() const { return m_blurRadius; }
    void setBlurRadius(double radius);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    // How far beyond the shape the shadow shows: three standard deviations, in whole points.
    double reach() const;
    // How many pictures have been made: the cache's work, for tests.
    int drawnCount() const { return m_drawnCount; }

    void paint(QPainter* painter) override;

signals:
    void changed();
    void drawn();

private:
    using Key = std::tuple<int, int, double, double, double, QRgb>;
    QImage render(int width, int height, double scale) const;
    void set(double& field, double value);

    QColor m_color = QColor(0, 0, 0, 128);
    double m_blurRadius = 10;
    double m_cornerRadius = 0;
    QString m_text;
    QFont m_font;
    QImage m_picture;
    Key m_key{};
    // The text and font the picture was made of.
    QString m_drawnText;
    QFont m_drawnFont;
    int m_drawnCount = 0;
};

}  // namespace nimbril
