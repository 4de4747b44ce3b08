#include "app/notch/notch_shape_item.h"

#include "app/notch/notch_painter_path.h"
#include "app/notch/notch_shape.h"

#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace nimbril {
namespace {

// A radius that is not a number draws as none.
double usable(double radius) { return std::isfinite(radius) ? radius : 0; }

QPainterPath outline(const NotchShape& shape, double width, double height) {
    return notchPainterPath(shape, QRectF(0, 0, width, height));
}

// How far each corner's picture reaches into the straight middle, in points: the pictures and
// the rectangles overlap where both are solid, so no seam shows between them at any position.
constexpr double kOverlap = 1;

QImage outlinePicture(const NotchShape& shape, const QSizeF& size, double ratio, const QColor& color) {
    QImage picture(
        QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.fillPath(outline(shape, size.width(), size.height()), color);
    return picture;
}

// How tall each band of the outline's middle is, in points.
constexpr double kBand = 64;

// The outline as plain scene-graph nodes: its straight middle as bands of rectangles and one
// between the bottom corners, and its four corners as parts of one small picture of an outline
// with the same radii, drawn again only when the radii, the colour or the pixel ratio change. A
// notch that grows or shrinks therefore costs a few rectangles a frame, not a new picture of its
// whole size; and plain nodes draw alike on the screen, in a layer and in a grab. The bands keep
// their place from the top, so a frame of a notch that grows or shrinks changes only its lowest
// band, and the software renderer paints again only the rows that moved, not the whole panel
// behind its content. An outline too small for its corners to stand apart is one picture.
class OutlineNode final : public QSGTransformNode {
public:
    // `shift` moves the outline onto whole device pixels of the window.
    void update(QQuickWindow& window, const NotchShape& radii, const QSizeF& size, const QColor& color,
                const QPointF& shift) {
        if (shift != m_shift) {
            m_shift = shift;
            QMatrix4x4 moved;
            moved.translate(static_cast<float>(shift.x()), static_cast<float>(shift.y()));
            setMatrix(moved);
        }
        const double ratio = window.effectiveDevicePixelRatio();
        const double w = size.width(), h = size.height();
        const NotchShape drawn = radii.fittedTo(w, h);
        const double t = drawn.topRadius, b = drawn.bottomRadius;
        const bool apart = w >= 2 * (t + b + kOverlap) + 1 && h >= t + b + kOverlap + 1;
        const QSizeF model = apart ? QSizeF(2 * (t + b + kOverlap) + 1, t + b + kOverlap + 1) : size;
        if (!m_picture || model != m_model || t != m_drawn.topRadius || b != m_drawn.bottomRadius || color != m_color ||
            ratio != m_ratio) {
            m_model = model;
            m_drawn = drawn;
            m_color = color;
            m_ratio = ratio;
            m_picture.reset(window.createTextureFromImage(outlinePicture(drawn, model, ratio, color),
                                                          QQuickWindow::TextureHasAlphaChannel));
            // A new picture may take the old one's address: the corners are told all the same.
            m_newPicture = true;
        }
        if (m_pieces != apart || childCount() == 0) build(window, apart);
        if (!apart) {
            place(0, QRectF(QPointF(), size), QRectF(QPointF(), model));
            m_newPicture = false;
            return;
        }
        const double o = kOverlap, mw = model.width(), mh = model.height();
        placeBands(window, t, w - 2 * t, h - b, color);
        // Up into the middle by the overlap: where the radius leaves the two meeting inside a
        // pixel, both half cover it and a faint line would show between them.
        paint(m_bottom, QRectF(t + b, h - b - o, w - 2 * (t + b), b + o), color);
        place(0, QRectF(0, 0, t + o, t), QRectF(0, 0, t + o, t));
        place(1, QRectF(w - t - o, 0, t + o, t), QRectF(mw - t - o, 0, t + o, t));
        place(2, QRectF(t, h - b - o, b + o, b + o), QRectF(t, mh - b - o, b + o, b + o));
        place(3, QRectF(w - t - b - o, h - b - o, b + o, b + o), QRectF(mw - t - b - o, mh - b - o, b + o, b + o));
        m_newPicture = false;
    }

private:
    void build(QQuickWindow& window, bool apart) {
        // Children are the parent's own (a node's default), deleted with it.
        while (QSGNode* child = firstChild()) {
            removeChildNode(child);
            delete child;
        }
        m_corners = {};
        m_bands.clear();
        m_bottom = nullptr;
        m_pieces = apart;
        if (apart) m_bottom = add(window.createRectangleNode());
        for (int i = 0; i < (apart ? 4 : 1); ++i) {
            // With its picture before it joins the tree: the renderer reads it at once.
            QSGImageNode* corner = window.createImageNode();
            corner->setTexture(m_picture.get());
            corner->setFiltering(QSGTexture::Linear);
            m_corners[static_cast<std::size_t>(i)] = add(corner);
        }
    }
    // The middle from the top down to `bottom`, in bands whose edges lie on whole device pixels,
    // so that two bands meet without a seam; only a band whose rectangle or colour changes is
    // marked for drawing again.
    void placeBands(QQuickWindow& window, double left, double width, double bottom, const QColor& color) {
        const auto edge = [&](std::size_t k) {
            return std::min(bottom, std::round(static_cast<double>(k) * kBand * m_ratio) / m_ratio);
        };
        std::size_t needed = 0;
        while (edge(needed) < bottom) ++needed;
        while (m_bands.size() < needed) {
            QSGRectangleNode* band = window.createRectangleNode();
            insertChildNodeBefore(band, m_bottom);
            m_bands.push_back(band);
        }
        while (m_bands.size() > needed) {
            removeChildNode(m_bands.back());
            delete m_bands.back();
            m_bands.pop_back();
        }
        for (std::size_t k = 0; k < needed; ++k)
            paint(m_bands[k], QRectF(left, edge(k), width, edge(k + 1) - edge(k)), color);
    }
    static void paint(QSGRectangleNode* node, const QRectF& rect, const QColor& color) {
        if (node->rect() != rect) node->setRect(rect);
        if (node->color() != color) node->setColor(color);
    }
    template <typename Node>
    Node* add(Node* node) {
        appendChildNode(node);
        return node;
    }
    // A part of the picture (in points of the model outline) at `target` (points of the item).
    void place(std::size_t index, const QRectF& target, const QRectF& source) {
        QSGImageNode* node = m_corners[index];
        const QRectF from(source.topLeft() * m_ratio, source.size() * m_ratio);
        // Each set marks the corner for drawing again, changed or not.
        if (m_newPicture || node->texture() != m_picture.get()) node->setTexture(m_picture.get());
        if (node->rect() != target) node->setRect(target);
        if (node->sourceRect() != from) node->setSourceRect(from);
    }

    QPointF m_shift;
    std::unique_ptr<QSGTexture> m_picture;
    bool m_newPicture = false;
    QSizeF m_model;
    NotchShape m_drawn{-1, -1};
    QColor m_color;
    double m_ratio = 0;
    bool m_pieces = false;
    std::vector<QSGRectangleNode*> m_bands;
    QSGRectangleNode* m_bottom = nullptr;
    std::array<QSGImageNode*, 4> m_corners{};
};

}  // namespace

NotchShapeItem::NotchShapeItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
    // A move can leave it between device pixels.
    connect(this, &QQuickItem::xChanged, this, [this] { update(); });
    connect(this, &QQuickItem::yChanged, this, [this] { update(); });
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
    // Its size and place in whole device pixels: its sides fall sharp, where a picture of it
    // would have put them.
    const QSizeF size(std::round(width() * ratio) / ratio, std::round(height() * ratio) / ratio);
    auto* node = static_cast<OutlineNode*>(old);
    if (!node) node = new OutlineNode;
    const QPointF origin = mapToScene(QPointF());
    const QPointF shift(std::round(origin.x() * ratio) / ratio - origin.x(),
                        std::round(origin.y() * ratio) / ratio - origin.y());
    node->update(*shown, {m_topRadius, m_bottomRadius}, size, m_color, shift);
    return node;
}

bool NotchShapeItem::contains(const QPointF& point) const {
    return outline({m_topRadius, m_bottomRadius}, width(), height()).contains(point);
}

}  // namespace nimbril
