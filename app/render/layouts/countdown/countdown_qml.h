#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The countdown layout's and the timer clock's rules for QML. Optional numbers come as
// undefined or a number.
class CountdownQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Countdowns)
    QML_SINGLETON

public:
    static CountdownQml* create(QQmlEngine*, QJSEngine*);

    // A timer's digits for the seconds left.
    Q_INVOKABLE QString clockText(double secondsLeft) const;
    // The timer line's share passed at `now`, and its opacity.
    Q_INVOKABLE double lineFraction(double target, const QVariant& startedAt, const QVariant& pausedRemaining,
                                    double now) const;
    Q_INVOKABLE double lineOpacity(const QVariant& pausedRemaining, bool dimmed) const;
    // Whether the fact at `index` of `count` leads in the primary colour in a clock hero.
    Q_INVOKABLE bool heroFactLeads(int index, int count) const;
};

}  // namespace nimbril
