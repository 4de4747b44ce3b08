#include "app/render/components/inline_flow.h"

#include <optional>
#include <vector>

#include "app/render/components/inline_flow_layout.h"

namespace nimbril {
namespace {

bool takesPlace(const QQuickItem* item) {
    return item->isVisible() && (item->implicitWidth() > 0 || item->implicitHeight() > 0);
}

}  // namespace

InlineFlow::InlineFlow(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, false); }

void InlineFlow::setSpacing(double spacing) {
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void InlineFlow::itemChange(ItemChange change, const ItemChangeData& data) {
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

void InlineFlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void InlineFlow::updatePolish() {
    std::vector<QQuickItem*> items;
    std::vector<InlineFlowLayout::Size> sizes;
    for (QQuickItem* child : childItems()) {
        if (!takesPlace(child)) continue;
        items.push_back(child);
        sizes.push_back({child->implicitWidth(), child->implicitHeight()});
    }
    const auto line = InlineFlowLayout::sizeThatFits(sizes, std::nullopt, m_spacing);
    setImplicitWidth(line.width);
    // Before a width is given, the runs stand on one line.
    const bool sized = widthValid() || width() > 0;
    setImplicitHeight(
        InlineFlowLayout::sizeThatFits(sizes, sized ? std::optional(width()) : std::nullopt, m_spacing).height);
    const auto points = InlineFlowLayout::place(sizes, sized ? width() : line.width, m_spacing);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition({points[i].x, points[i].y});
        items[i]->setSize({sizes[i].width, sizes[i].height});
    }
}

}  // namespace nimbril
