#include "app/render/components/own_accessible_interface.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace nimbril {

QAccessibleInterface* accessibleParentOf(const QQuickItem* item) {
    if (!item) return nullptr;
    QQuickWindow* window = item->window();
    for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (window && above == window->contentItem()) break;
        if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(above)) return found;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QRect accessibleScreenRect(const QQuickItem* item) {
    if (!item || !item->window()) return {};
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRect(item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QAccessible::State accessibleShownState(const QQuickItem* item) {
    QAccessible::State state;
    if (!item || !item->isVisible()) state.invisible = true;
    return state;
}

}  // namespace nimbril
