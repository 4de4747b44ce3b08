#include "app/onboarding/first_run/notch_glow.h"

#include "app/notch/notch_painter_path.h"
#include "app/onboarding/first_run/first_run_glow.h"

#include <QConicalGradient>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace nimbril {
namespace {

// Blue, purple, red, orange and blue again, so the circle closes without a seam.
const std::array<QColor, 5> kColors = {QColor::fromRgbF(0.03f, 0.58f, 1.0f), QColor::fromRgbF(0.79f, 0.35f, 0.87f),
                                       QColor::fromRgbF(1.0f, 0.18f, 0.33f), QColor::fromRgbF(1.0f, 0.56f, 0.02f),
                                       QColor::fromRgbF(0.03f, 0.58f, 1.0f)};

double checked(double value, double high) { return std::isfinite(value) ? std::clamp(value, 0.0, high) : 0.0; }

// The colours run clockwise from three o'clock, turned `degrees` clockwise; Qt's conical
// gradient runs the other way, so the stops are laid in reverse.
QConicalGradient gradient(const QPointF& centre, double degrees) {
    QConicalGradient paint(centre, -degrees);
    for (std::size_t i = 0; i < kColors.size(); ++i)
        paint.setColorAt(1.0 - static_cast<double>(i) / (kColors.size() - 1), kColors[i]);
    return paint;
}

QRectF layerRect(const FirstRunGlow& glow, const FirstRunGlow::Layer& layer) {
    return {(glow.canvasWidth - layer.width) / 2, 0, layer.width, layer.height};
}

// One copy of the outline, `layer` sized, centred across and at the top of a canvas-sized
// image, filled white and blurred: where the layer's colours show and how strongly.
QImage layerMask(const NotchShape& shape, const FirstRunGlow& glow, const FirstRunGlow::Layer& layer, double scale) {
    QImage image(QSize(static_cast<int>(std::ceil(glow.canvasWidth * scale)),
                       static_cast<int>(std::ceil(glow.canvasHeight * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.fillPath(notchPainterPath(shape, layerRect(glow, layer)), Qt::white);
    }
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    boxBlur(std::span(bits, static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height())),
            image.width(), image.height(), glowBoxHalfWidth(layer.blurRadius, scale));
    return image;
}

// The gradient about the layer's centre, shown through its mask at the layer's opacity.
void paintLayer(QPainter& painter, const QImage& mask, const FirstRunGlow& glow, const FirstRunGlow::Layer& layer,
                double degrees, double scale) {
    if (layer.opacity <= 0 || mask.isNull()) return;
    QImage coloured(mask.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fill(&coloured);
        fill.setCompositionMode(QPainter::CompositionMode_Source);
        fill.scale(scale, scale);
        fill.fillRect(QRectF(0, 0, glow.canvasWidth, glow.canvasHeight),
                      gradient(layerRect(glow, layer).center(), degrees));
        fill.resetTransform();
        fill.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fill.drawImage(0, 0, mask);
    }
    painter.setOpacity(layer.opacity);
    painter.drawImage(0, 0, coloured);
}

}  // namespace

NotchGlow::NotchGlow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setOpaquePainting(false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    connect(this, &NotchGlow::outlineChanged, this, [this] { update(); });
    connect(this, &NotchGlow::intensityChanged, this, [this] { update(); });
}

void NotchGlow::setSize(double& field, double value) {
    value = checked(value, 100000);
    if (value == field) return;
    field = value;
    emit outlineChanged();
}

void NotchGlow::setOutlineWidth(double width) { setSize(m_outlineWidth, width); }
void NotchGlow::setOutlineHeight(double height) { setSize(m_outlineHeight, height); }
void NotchGlow::setTopRadius(double radius) { setSize(m_topRadius, radius); }
void NotchGlow::setBottomRadius(double radius) { setSize(m_bottomRadius, radius); }

void NotchGlow::setIntensity(double intensity) {
    intensity = checked(intensity, 1);
    if (intensity == m_intensity) return;
    m_intensity = intensity;
    emit intensityChanged();
}

void NotchGlow::setPhase(double phase) {
    phase = std::isfinite(phase) ? phase : 0.0;
    if (phase == m_phase) return;
    const bool stepped = glowTurnStep(phase) != glowTurnStep(m_phase);
    m_phase = phase;
    emit phaseChanged();
    if (stepped) update();
}

int NotchGlow::turnDuration() const { return static_cast<int>(FirstRunGlow::kTurnSeconds * 1000); }

NotchGlow::Key NotchGlow::key(double scale) const {
    return {m_outlineWidth, m_outlineHeight, m_topRadius, m_bottomRadius, m_intensity, glowTurnStep(m_phase), scale};
}

QImage NotchGlow::render(double scale) {
    // The colours change smoothly around the circle, so blurring the outlines alone and colouring
    // them afterwards looks the same as blurring the coloured outlines, and the blurs are done
    // once for every step of the turn.
    const FirstRunGlow glow = firstRunGlow(m_outlineWidth, m_outlineHeight, m_intensity);
    const MaskKey maskKey{m_outlineWidth, m_outlineHeight, m_topRadius, m_bottomRadius, scale};
    if (m_hazeMask.isNull() || maskKey != m_maskKey) {
        const NotchShape shape{m_topRadius, m_bottomRadius};
        m_hazeMask = layerMask(shape, glow, glow.haze, scale);
        m_rimMask = layerMask(shape, glow, glow.rim, scale);
        m_maskKey = maskKey;
    }
    QImage picture(m_hazeMask.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        const double degrees = 360.0 * glowTurnStep(m_phase) / FirstRunGlow::kTurnSteps;
        QPainter painter(&picture);
        paintLayer(painter, m_hazeMask, glow, glow.haze, degrees, scale);
        paintLayer(painter, m_rimMask, glow, glow.rim, degrees, scale);
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

void NotchGlow::paint(QPainter* painter) {
    if (m_intensity <= 0 || m_outlineWidth <= 0 || m_outlineHeight <= 0) return;
    const double scale = window() ? std::clamp(window()->effectiveDevicePixelRatio(), 0.5, 8.0) : 1.0;
    const Key wanted = key(scale);
    if (m_picture.isNull() || wanted != m_pictureKey) {
        m_picture = render(scale);
        m_pictureKey = wanted;
        ++m_drawnCount;
        emit drawn();
    }
    painter->drawImage(QRectF(0, 0, m_picture.width() / scale, m_picture.height() / scale), m_picture);
}

}  // namespace nimbril
