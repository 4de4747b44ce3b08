#include "app/render/components/inline_flow.h"

#include <optional>
#include <vector>

#include "app/render/components/inline_flow_layout.h"

namespace nimbril {

InlineFlow::InlineFlow(QQuickItem* parent) : ArrangingItem(parent) {}

void InlineFlow::setSpacing(double spacing) {
    if (spacing == m_spacing) return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void InlineFlow::updatePolish() {
    const std::vector<QQuickItem*> items = placedChildren();
    std::vector<InlineFlowLayout::Size> sizes;
    for (QQuickItem* child : items) sizes.push_back({child->implicitWidth(), child->implicitHeight()});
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
