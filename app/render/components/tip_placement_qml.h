#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace nimbril {

// The tooltips' placement for QML (NotchTip): where a tip goes for its item.
class TipPlacementQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TipPlacement)
    QML_SINGLETON

public:
    static TipPlacementQml* create(QQmlEngine*, QJSEngine*);

    // The top left of a tip of `size` for `item`, in the item's own coordinates, kept inside
    // `area` (an item of the same window; without one, the window's whole content).
    Q_INVOKABLE QPointF place(QQuickItem* item, QSizeF size, QQuickItem* area) const;
};

}  // namespace nimbril
