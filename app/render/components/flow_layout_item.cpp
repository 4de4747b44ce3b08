#include "app/render/components/flow_layout_item.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nimbril {

FlowLayoutItem::FlowLayoutItem(QQuickItem* parent) : ArrangingItem(parent) {}

void FlowLayoutItem::setSpacing(double spacing) {
    if (spacing == m_spacing || !std::isfinite(spacing)) return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void FlowLayoutItem::setLineSpacing(double lineSpacing) {
    if (lineSpacing == m_lineSpacing || !std::isfinite(lineSpacing)) return;
    m_lineSpacing = lineSpacing;
    emit lineSpacingChanged();
    polish();
}

void FlowLayoutItem::updatePolish() {
    const std::vector<QQuickItem*> items = placedChildren();
    std::vector<FlowLayout::Size> sizes;
    for (QQuickItem* child : items) sizes.push_back({child->implicitWidth(), child->implicitHeight()});
    const FlowLayout::Spacing spacing{m_spacing, m_lineSpacing};
    const auto row = FlowLayout::sizeThatFits(sizes, std::nullopt, spacing);
    setImplicitWidth(row.width);
    // Before a width is given, the children stand on one row.
    const bool sized = widthValid() || width() > 0;
    const double available = sized ? width() : row.width;
    setImplicitHeight(FlowLayout::sizeThatFits(sizes, available, spacing).height);
    const auto points = FlowLayout::place(sizes, available, spacing);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition({points[i].x, points[i].y});
        items[i]->setSize({sizes[i].width, sizes[i].height});
    }
}

void HoldsTallestHeight::updatePolish() {
    const std::vector<QQuickItem*> items = placedChildren();
    double measured = 0;
    for (QQuickItem* child : items) {
        child->setPosition({0, 0});
        child->setWidth(width());
        measured = std::max(measured, child->implicitHeight());
    }
    setImplicitWidth(items.empty() ? 0 : items.front()->implicitWidth());
    setImplicitHeight(m_held.hold(measured));
}

}  // namespace nimbril
