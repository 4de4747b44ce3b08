#include "app/notch/fit_width_item.h"

#include "app/notch/edit/editor_ear_rules.h"

namespace nimbril {

FitWidthItem::FitWidthItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, false); }

void FitWidthItem::setTrailing(bool trailing) {
    if (trailing == m_trailing) return;
    m_trailing = trailing;
    polish();
    emit trailingChanged();
}

void FitWidthItem::updatePolish() {
    // The child is measured even while this is hidden: a choice between renderings reads the
    // natural width of every one of them.
    const QList<QQuickItem*> children = childItems();
    QQuickItem* child = children.isEmpty() ? nullptr : children.front();
    if (!child) {
        setImplicitSize(0, 0);
        return;
    }
    const double natural = child->implicitWidth();
    const double height = child->implicitHeight();
    setImplicitSize(natural, height);
    // Without a width of its own, the item is as wide as the child.
    const double bounds = widthValid() ? width() : natural;
    const double shown = fitWidth(bounds, natural);
    const double boundsMinX = (bounds - shown) * (m_trailing ? 1 : 0);
    child->setSize({natural, height});
    child->setPosition(
        {fitWidthLeadingX(boundsMinX, boundsMinX + shown, natural, m_trailing), (this->height() - height) / 2});
}

void FitWidthItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FitWidthItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) polish();
}

}  // namespace nimbril
