#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "app/model/vesk_state.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// VeskState in QML: VeskState.Success and the rest, and how a state is drawn: its mark (the
// circled glyph that stands in for an icon), its badge symbol and its tone.
class VeskStateQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VeskState)
    QML_SINGLETON

public:
    // In the order and with the values of the C++ VeskState.
    enum Value { Idle, Running, Attention, Stalled, Success, Failure, Stale, Offline, Empty };
    Q_ENUM(Value)

    static VeskStateQml* create(QQmlEngine*, QJSEngine*);

    // The mark's symbol; empty for the states without a mark (idle, running, empty).
    Q_INVOKABLE QString markSymbol(int state) const;
    Q_INVOKABLE QColor markColor(int state) const;
    // The plain symbol a badge shows; empty for the states without one.
    Q_INVOKABLE QString badgeSymbol(int state) const;
    // A Tone value.
    Q_INVOKABLE int tone(int state) const;
};

// The state a VeskState value from QML names; none for a number outside the list.
std::optional<VeskState> veskStateOf(int value);

}  // namespace nimbril
