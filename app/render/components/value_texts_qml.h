#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// Typed values as text for QML, in the person's current locale: ValueText draws with it.
class ValueTextsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ValueTexts)
    QML_SINGLETON

public:
    // How much room a value may take: compact abbreviates and keeps one unit of a duration.
    enum Density { Compact, Regular };
    Q_ENUM(Density)

    static ValueTextsQml* create(QQmlEngine*, QJSEngine*);

    // The value's line; a clock shows the time of day at `now` (seconds since 1970).
    Q_INVOKABLE QString text(const TypedValueQml& value, int density, double now) const;
    // A clock text as [time, day-period mark]; the mark is empty when the text is one run.
    Q_INVOKABLE QStringList clockRuns(const QString& text) const;
    // How the text of `from` gives way to that of `to`: 1 rolls up, -1 rolls down, 0 cross-fades.
    Q_INVOKABLE int change(const TypedValueQml& from, const TypedValueQml& to, bool reduceMotion) const;
};

// Trend in QML: Trend.Up, Trend.Down and Trend.Flat, and how the arrow beside a stat draws them.
class TrendQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Trend)
    QML_SINGLETON

public:
    // In the order and with the values of the C++ Trend.
    enum Value { Up, Down, Flat };
    Q_ENUM(Value)

    static TrendQml* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString symbol(int trend) const;
    Q_INVOKABLE QColor color(int trend, bool upIsGood) const;
};

}  // namespace nimbril
