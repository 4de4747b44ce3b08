#include "app/render/components/arranging_item.h"

namespace nimbril {

ArrangingItem::ArrangingItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, false); }

std::vector<QQuickItem*> ArrangingItem::placedChildren() const {
    std::vector<QQuickItem*> items;
    for (QQuickItem* child : childItems()) {
        if (child->isVisible() && (child->implicitWidth() > 0 || child->implicitHeight() > 0)) items.push_back(child);
    }
    return items;
}

void ArrangingItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void ArrangingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) polish();
}

}  // namespace nimbril
