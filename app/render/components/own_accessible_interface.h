#pragma once

#include <QAccessible>
#include <QRect>

class QQuickItem;

namespace nimbril {

// What an accessible interface of our own for an item shares with Qt Quick's: where it stands
// in the tree (the nearest item above that assistive technology sees, else the window), its
// rectangle on screen, and "invisible" while the item is hidden.
QAccessibleInterface* accessibleParentOf(const QQuickItem* item);
QRect accessibleScreenRect(const QQuickItem* item);
QAccessible::State accessibleShownState(const QQuickItem* item);

// Makes `Face` the interface of every `Item`, asked before Qt Quick's own factory: factories
// installed last are asked first, so this one is put last again, whenever Qt Quick's came.
template <class Item, class Face>
void askFirstForItemsOf() {
    constexpr QAccessible::InterfaceFactory factory = [](const QString&, QObject* object) -> QAccessibleInterface* {
        if (auto* item = qobject_cast<Item*>(object)) return new Face(item);
        return nullptr;
    };
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
}

}  // namespace nimbril
