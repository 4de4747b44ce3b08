#pragma once

#include <QQuickItem>

#include <vector>

namespace nimbril {

// An item that places its own children: it lays out again in updatePolish() whenever a child
// comes or goes, changes its implicit size or visibility, or its own size changes.
class ArrangingItem : public QQuickItem {
    Q_OBJECT

public:
    explicit ArrangingItem(QQuickItem* parent = nullptr);

protected:
    // Visible children with a size (a Repeater has none), in order.
    std::vector<QQuickItem*> placedChildren() const;

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

}  // namespace nimbril
