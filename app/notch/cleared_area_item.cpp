#include "app/notch/cleared_area_item.h"

#include <QColor>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

#include <cmath>

namespace nimbril {
namespace {

bool drawsInSoftware(const QQuickWindow* window) {
    return window && window->rendererInterface() &&
           window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

// Opaque to the software renderer, which therefore paints nothing beneath it, and drawn by
// filling its rectangle with the window's own background, as if nothing were there.
class ClearNode final : public QSGRenderNode {
public:
    explicit ClearNode(QQuickWindow& window) : m_window(window) {}

    // Returns whether the rectangle or the background changed.
    bool set(const QRectF& rect, const QColor& background) {
        if (rect == m_rect && background == m_background) return false;
        m_rect = rect;
        m_background = background;
        return true;
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return m_rect; }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            m_window.rendererInterface()->getResource(&m_window, QSGRendererInterface::PainterResource));
        if (!painter) return;
        painter->save();
        // In the window's coordinates, so before the node's own.
        if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->fillRect(m_rect, m_background);
        painter->restore();
    }

private:
    QQuickWindow& m_window;
    QRectF m_rect;
    QColor m_background;
};

double onDevicePixels(double value, double ratio) { return std::round(value * ratio) / ratio; }

}  // namespace

ClearedAreaItem::ClearedAreaItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // A move can leave its edges between device pixels.
    connect(this, &QQuickItem::xChanged, this, [this] { update(); });
    connect(this, &QQuickItem::yChanged, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void ClearedAreaItem::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemSceneChange) setClears(drawsInSoftware(value.window));
    QQuickItem::itemChange(change, value);
}

void ClearedAreaItem::setClears(bool clears) {
    if (clears == m_clears) return;
    m_clears = clears;
    emit clearsChanged();
}

QSGNode* ClearedAreaItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QQuickWindow* shown = window();
    const double ratio = shown ? shown->effectiveDevicePixelRatio() : 1.0;
    // Its edges on whole device pixels of the window, as the outline's are (its place, then its
    // width): a band thinner than a pixel may still clear one.
    const QPointF origin = mapToScene(QPointF());
    const QPointF first(onDevicePixels(origin.x(), ratio), onDevicePixels(origin.y(), ratio));
    const QPointF last(first.x() + onDevicePixels(width(), ratio), onDevicePixels(origin.y() + height(), ratio));
    if (!drawsInSoftware(shown) || last.x() <= first.x() || last.y() <= first.y()) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<ClearNode*>(old);
    if (!node) node = new ClearNode(*shown);
    if (node->set(QRectF(first - origin, last - origin), shown->color())) node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

}  // namespace nimbril
