#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace nimbril {

// What the progress bar and ring share: a fraction of work (NaN: open-ended) in a colour,
// painted on a canvas that reaches `bleed` past the view on each side, where round caps and
// centred strokes spill over. The QML wrapper places the canvas so.
class ProgressCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double bleed READ bleed NOTIFY bleedChanged)

public:
    explicit ProgressCanvas(QQuickItem* parent = nullptr);

    double fraction() const { return m_fraction; }
    void setFraction(double fraction);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    virtual double bleed() const = 0;

signals:
    void fractionChanged();
    void colorChanged();
    void bleedChanged();

private:
    double m_fraction = std::numeric_limits<double>::quiet_NaN();
    QColor m_color;
};

// A capsule track across the view, filled from the leading edge by the fraction; without a
// fraction, a dashed line through its middle, as thick as the view is high.
class ProgressBarCanvas : public ProgressCanvas {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProgressBarCanvas(QQuickItem* parent = nullptr);

    // Horizontal only: half the bar's height, for the first and last dash's caps.
    double bleed() const override;
    void paint(QPainter* painter) override;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

// A circle inscribed in the view: its track, and an arc from 12 o'clock clockwise for the
// fraction; without a fraction, the circle dashed.
class ProgressRingCanvas : public ProgressCanvas {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit ProgressRingCanvas(QQuickItem* parent = nullptr);

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Half the line on every side, and a pixel for its smoothed edge.
    double bleed() const override;
    void paint(QPainter* painter) override;

signals:
    void lineWidthChanged();

private:
    double m_lineWidth = 3;
};

}  // namespace nimbril
