#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// Tone in QML: Tone.Positive and the rest, their colours, and a card state's tone.
class ToneQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tone)
    QML_SINGLETON

public:
    // In the order and with the values of the C++ Tone.
    enum Value { Neutral, Positive, Warning, Critical };
    Q_ENUM(Value)

    static ToneQml* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QColor color(int tone) const;
    // The tone named exactly `name`, or undefined.
    Q_INVOKABLE QVariant named(const QString& name) const;
    // The tone of a card's state (a VeskState value).
    Q_INVOKABLE int ofState(int state) const;
};

}  // namespace nimbril
