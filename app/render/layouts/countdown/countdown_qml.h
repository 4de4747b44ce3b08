#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

#include "app/render/components/vesk_value.h"

namespace nimbril {

// A date's time of day as the countdown's target shows it: the clock and its day period ("PM",
// empty when the locale has none).
class CountdownDatePartsValue {
    Q_GADGET
    QML_VALUE_TYPE(countdownDateParts)
    Q_PROPERTY(QString clock MEMBER clock CONSTANT)
    Q_PROPERTY(QString meridiem MEMBER meridiem CONSTANT)

public:
    QString clock;
    QString meridiem;

    friend bool operator==(const CountdownDatePartsValue&, const CountdownDatePartsValue&) = default;
};

// A countdown card as its views draw it. `frozen` is undefined for a card that is no timer or
// whose time does not stand still, else whether it stands still; `startedAt` and
// `pausedRemaining` are undefined when the card has none, `detail` (the subtitle as sent) for no
// subtitle; `subtitle` has the code marks taken out, empty for none. `facts` are the timer hero's,
// `actions` the card's other than its quick choices, as veskAction values.
class CountdownLookValue {
    Q_GADGET
    QML_VALUE_TYPE(countdownLook)
    Q_PROPERTY(bool timer MEMBER timer CONSTANT)
    Q_PROPERTY(bool closed MEMBER closed CONSTANT)
    Q_PROPERTY(QVariant frozen MEMBER frozen CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(double target MEMBER target CONSTANT)
    Q_PROPERTY(QVariant startedAt MEMBER startedAt CONSTANT)
    Q_PROPERTY(QVariant pausedRemaining MEMBER pausedRemaining CONSTANT)
    Q_PROPERTY(bool endsAtTarget MEMBER endsAtTarget CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QVariant detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool keepsDetail MEMBER keepsDetail CONSTANT)
    Q_PROPERTY(QStringList facts MEMBER facts CONSTANT)
    Q_PROPERTY(QVariantList actions MEMBER actions CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    bool timer = false;
    bool closed = false;
    QVariant frozen;
    bool dimmed = false;
    double target = 0;
    QVariant startedAt;
    QVariant pausedRemaining;
    bool endsAtTarget = false;
    QString subtitle;
    QVariant detail;
    bool keepsDetail = false;
    QStringList facts;
    QVariantList actions;
    QString spoken;

    friend bool operator==(const CountdownLookValue&, const CountdownLookValue&) = default;
};

// The countdown layout's and the timer clock's rules for QML. Optional numbers come as
// undefined or a number.
class CountdownQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Countdowns)
    QML_SINGLETON

public:
    static CountdownQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card of another layout.
    Q_INVOKABLE CountdownLookValue look(const VeskValue& vesk) const;
    // The phrase of the time left (Formatting density: compact or regular).
    Q_INVOKABLE QString phrase(double remaining, bool compact, bool freezesAtTarget, bool ending) const;
    Q_INVOKABLE CountdownDatePartsValue dateParts(double date) const;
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
