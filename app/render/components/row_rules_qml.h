#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The rules of rows and cards for QML: the shown title, the quiet primary action and the
// "more" line of a card.
class RowRulesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(RowRules)
    QML_SINGLETON
    Q_PROPERTY(double textMinimumWidth READ textMinimumWidth CONSTANT)

public:
    static RowRulesQml* create(QQmlEngine*, QJSEngine*);

    double textMinimumWidth() const;
    Q_INVOKABLE QString shownTitle(const QString& title) const;
    Q_INVOKABLE bool quietsPrimary(const VeskValue& vesk, bool rested) const;
    Q_INVOKABLE bool tradesValueForActions(const VeskValue& vesk, bool hovering) const;
    // "1,200 more": the count in the locale's integer format.
    Q_INVOKABLE QString moreText(int count) const;
    // "1200 more in Builds": plain digits, so it is spoken as a number.
    Q_INVOKABLE QString moreSpoken(int count, const QString& title) const;
};

}  // namespace nimbril
