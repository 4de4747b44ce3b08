#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <tuple>

namespace nimbril {

// The rainbow glow laid around the notch while the onboarding plays: a conic gradient filled
// into two copies of the outline, box-blurred into an image (the software renderer has no
// shaders); the blurred outlines are kept and only coloured again as the gradient turns. The item is the glow's whole
// canvas: the outline's width + 240 by its height + 120, centred on the outline and aligned with its top. `phase` (0…1)
// turns the gradient; the picture is drawn again only when the size, radii, intensity, scale or the turn's step change.
class NotchGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY outlineChanged)
    Q_PROPERTY(double outlineHeight READ outlineHeight WRITE setOutlineHeight NOTIFY outlineChanged)
    Q_PROPERTY(double topRadius READ topRadius WRITE setTopRadius NOTIFY outlineChanged)
    Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY outlineChanged)
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(int turnDuration READ turnDuration CONSTANT)
    Q_PROPERTY(int drawnCount READ drawnCount NOTIFY drawn)

public:
    explicit NotchGlow(QQuickItem* parent = nullptr);

    double outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(double width);
    double outlineHeight() const { return m_outlineHeight; }
    void setOutlineHeight(double height);
    double topRadius() const { return m_topRadius; }
    void setTopRadius(double radius);
    double bottomRadius() const { return m_bottomRadius; }
    void setBottomRadius(double radius);
    double intensity() const { return m_intensity; }
    void setIntensity(double intensity);
    double phase() const { return m_phase; }
    void setPhase(double phase);
    // One turn, in milliseconds.
    int turnDuration() const;
    // How many pictures have been drawn: the cache's work, for tests.
    int drawnCount() const { return m_drawnCount; }

    void paint(QPainter* painter) override;

signals:
    void outlineChanged();
    void intensityChanged();
    void phaseChanged();
    void drawn();

private:
    using Key = std::tuple<double, double, double, double, double, int, double>;
    Key key(double scale) const;
    QImage render(double scale);
    void setSize(double& field, double value);

    double m_outlineWidth = 0;
    double m_outlineHeight = 0;
    double m_topRadius = 6;
    double m_bottomRadius = 10;
    double m_intensity = 1;
    double m_phase = 0;
    using MaskKey = std::tuple<double, double, double, double, double>;
    // The two outlines blurred, reused while the size, radii and scale stay.
    QImage m_hazeMask;
    QImage m_rimMask;
    MaskKey m_maskKey;
    QImage m_picture;
    Key m_pictureKey;
    int m_drawnCount = 0;
};

}  // namespace nimbril
