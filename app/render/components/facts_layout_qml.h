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

    // One `factsRow` per row.
    Q_INVOKABLE QVariantList rows(int factCount, int columns) const;
    Q_INVOKABLE double slotWidth(int slotCount, double rowWidth) const;
};

// A row of the wrapped facts grid: `count` facts from the `first`, in `slotCount` slots (a short
// row has one slot more than cells: its filler).
class FactsRowValue {
    Q_GADGET
    QML_VALUE_TYPE(factsRow)
    Q_PROPERTY(int first MEMBER first CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(int slotCount MEMBER slotCount CONSTANT)

public:
    int first = 0;
    int count = 0;
    int slotCount = 0;

    friend bool operator==(const FactsRowValue&, const FactsRowValue&) = default;
};

}  // namespace nimbril
