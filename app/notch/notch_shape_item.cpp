#include "app/notch/notch_shape_item.h"

#include "app/notch/notch_painter_path.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QTransform>

#include <cmath>

namespace nimbril {
namespace {

// A radius that is not a number draws as none.
double usable(double radius) { return std::isfinite(radius) ? radius : 0; }

QPainterPath outline(const NotchShape& shape, double width, double height) {
    return notchPainterPath(shape, QRectF(0, 0, width, height));
}

// The outline filled with the software renderer's own painter, in the part of the frame being
// drawn: no picture of the shape is kept, so a new size allocates nothing.
class PaintedOutlineNode final : public QSGRenderNode {
public:
    explicit PaintedOutlineNode(QQuickWindow& window) : m_window(window) {}

    void set(const QPainterPath& path, const QSizeF& size, const QColor& color) {
        m_path = path;
        m_size = size;
        m_color = color;
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            m_window.rendererInterface()->getResource(&m_window, QSGRendererInterface::PainterResource));
        if (!painter) return;
        // The clip is in the frame's own coordinates, so it goes before the node's transform.
        if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        // Whole pixels, as a picture of the outline would be put: its sides stay sharp wherever
        // a motion leaves them.
        QTransform placed = matrix()->toTransform();
        if (placed.type() <= QTransform::TxScale)
            placed = QTransform(placed.m11(), 0, 0, placed.m22(), std::round(placed.dx()), std::round(placed.dy()));
        painter->setTransform(placed);
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(m_path, m_color);
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(), m_size); }

private:
    QQuickWindow& m_window;
    QPainterPath m_path;
    QSizeF m_size;
    QColor m_color;
};

// Other renderers (one the person named) take the outline as a picture at the item's size in
// device pixels, drawn anew when it changes.
QSGNode* pictureNode(QQuickWindow& window, QSGNode* old, const QPainterPath& path, const QSizeF& size,
                     const QColor& color) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) node = window.createImageNode();
    const double ratio = window.effectiveDevicePixelRatio();
    QImage picture(QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        painter.fillPath(path, color);
    }
    node->setTexture(window.createTextureFromImage(picture, QQuickWindow::TextureHasAlphaChannel));
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setRect(QRectF(QPointF(), size));
    return node;
}

}  // namespace

NotchShapeItem::NotchShapeItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void NotchShapeItem::setTopRadius(double radius) {
    radius = usable(radius);
    if (radius == m_topRadius) return;
    m_topRadius = radius;
    emit shapeChanged();
    update();
}

void NotchShapeItem::setBottomRadius(double radius) {
    radius = usable(radius);
    if (radius == m_bottomRadius) return;
    m_bottomRadius = radius;
    emit shapeChanged();
    update();
}

void NotchShapeItem::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    emit colorChanged();
    update();
}

QSGNode* NotchShapeItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QQuickWindow* shown = window();
    const double ratio = shown ? shown->effectiveDevicePixelRatio() : 1.0;
    if (!shown || width() * ratio < 1 || height() * ratio < 1) {
        delete old;
        return nullptr;
    }
    // Whole device pixels, for the same reason as the outline's place (PaintedOutlineNode).
    const QSizeF size(std::round(width() * ratio) / ratio, std::round(height() * ratio) / ratio);
    const QPainterPath path = outline({m_topRadius, m_bottomRadius}, size.width(), size.height());
    if (shown->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return pictureNode(*shown, old, path, size, m_color);
    auto* node = static_cast<PaintedOutlineNode*>(old);
    if (!node) node = new PaintedOutlineNode(*shown);
    node->set(path, size, m_color);
    return node;
}

bool NotchShapeItem::contains(const QPointF& point) const {
    return outline({m_topRadius, m_bottomRadius}, width(), height()).contains(point);
}

}  // namespace nimbril
