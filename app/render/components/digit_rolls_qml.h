#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The columns of a number's change for QML, read with the person's current locale's decimal
// mark: DigitRoll draws them.
class DigitRollsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DigitRolls)
    QML_SINGLETON

public:
    // How a column moves; Up and Down are also the directions a caller may ask for.
    enum Motion { Still = 0, Up = 1, Down = -1, Fade = 2 };
    Q_ENUM(Motion)

    static DigitRollsQml* create(QQmlEngine*, QJSEngine*);

    // The columns from `from` to `to`, each {from, to, motion}, left to right; empty when the
    // whole line should cross-fade. `direction` is Up or Down, or 0 to read it from the texts.
    Q_INVOKABLE QVariantList columns(const QString& from, const QString& to, int direction) const;
};

}  // namespace nimbril
