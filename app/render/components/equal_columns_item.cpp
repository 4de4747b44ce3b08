#include "app/render/components/equal_columns_item.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

#include "app/render/components/equal_columns.h"

namespace nimbril {

EqualColumnsItem::EqualColumnsItem(QQuickItem* parent) : ArrangingItem(parent), m_spacing(EqualColumns::kTileSpacing) {}

void EqualColumnsItem::setSpacing(double spacing) {
    if (spacing == m_spacing || !std::isfinite(spacing)) return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

QVariantList EqualColumnsItem::tileDividers(int count, double width, double height) const {
    QVariantList rects;
    if (count < 2 || !std::isfinite(width) || !std::isfinite(height)) return rects;
    for (const auto& line : EqualColumns::dividers(static_cast<std::size_t>(count), width, height))
        rects.append(QRectF(line.x, line.y, line.width, line.height));
    return rects;
}

void EqualColumnsItem::updatePolish() {
    const std::vector<QQuickItem*> items = placedChildren();
    std::vector<double> naturalWidths;
    for (QQuickItem* child : items) naturalWidths.push_back(child->implicitWidth());
    setImplicitWidth(EqualColumns::widthThatFits(naturalWidths, std::nullopt, m_spacing));

    const double column = EqualColumns::columnWidth(width(), items.size(), m_spacing);
    double tallest = 0;
    for (QQuickItem* child : items) {
        child->setWidth(column);
        tallest = std::max(tallest, child->implicitHeight());
    }
    setImplicitHeight(tallest);

    const double boundsHeight = heightValid() ? height() : tallest;
    const auto frames = EqualColumns::place(items.size(), width(), boundsHeight, m_spacing);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->setPosition({frames[i].x, frames[i].y});
        items[i]->setSize({frames[i].width, frames[i].height});
    }
}

}  // namespace nimbril
