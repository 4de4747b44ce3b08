#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The wrapped form of the facts grid for QML: its rows and the width of their slots.
class FactsLayoutQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FactsLayout)
    QML_SINGLETON

public:
    static FactsLayoutQml* create(QQmlEngine*, QJSEngine*);

    // One {first, count, slots} per row; a short row has one slot more than cells: its filler.
    Q_INVOKABLE QVariantList rows(int factCount, int columns) const;
    Q_INVOKABLE double slotWidth(int slotCount, double rowWidth) const;
};

}  // namespace nimbril
