#include "app/render/components/tip_placement_qml.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/render/components/tip_placement.h"

namespace nimbril {

TipPlacementQml* TipPlacementQml::create(QQmlEngine*, QJSEngine*) {
    static TipPlacementQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QPointF TipPlacementQml::place(QQuickItem* item, QSizeF size, QQuickItem* area) const {
    if (!item) return {};
    QQuickItem* within = area ? area : item->window() ? item->window()->contentItem() : nullptr;
    // Not on screen yet: below, centred.
    if (!within) return {(item->width() - size.width()) / 2, item->height() + TipPlacement::kGap};
    const QRectF own = item->mapRectToItem(within, QRectF(0, 0, item->width(), item->height()));
    const TipPlacement::Placed placed =
        TipPlacement::place({own.x(), own.y(), own.width(), own.height()}, {size.width(), size.height()},
                            {0, 0, within->width(), within->height()});
    return item->mapFromItem(within, QPointF(placed.at.x, placed.at.y));
}

}  // namespace nimbril
