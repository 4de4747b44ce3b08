#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

#include "app/render/components/vesk_value.h"

namespace nimbril {

// The countdown layout's and the timer clock's rules for QML. Optional numbers come as
// undefined or a number.
class CountdownQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Countdowns)
    QML_SINGLETON

public:
    static CountdownQml* create(QQmlEngine*, QJSEngine*);

    // {timer, closed, frozen (undefined, true or false), dimmed, target, startedAt,
    // pausedRemaining, endsAtTarget, subtitle (code marks taken out, "" when none), detail (the
    // subtitle as sent, or undefined), keepsDetail, facts (the timer hero's), actions (every action, as veskAction
    // values), spoken}; an empty map for a card of another layout.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    // The phrase of the time left (Formatting density: compact or regular).
    Q_INVOKABLE QString phrase(double remaining, bool compact, bool freezesAtTarget, bool ending) const;
    // {clock, meridiem ("" when none)} of a date's time of day.
    Q_INVOKABLE QVariantMap dateParts(double date) const;
    // The ring's share (undefined: indeterminate) and tone at `now`.
    Q_INVOKABLE QVariant ringFraction(double target, const QVariant& startedAt, double now) const;
    Q_INVOKABLE int ringTone(int tone, bool dimmed, double target, double now) const;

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
